#!/usr/bin/env python3
"""The preview page in a real browser: headless Chromium through chromedriver.

Starts `wendro serve` on the sample database in a temporary folder, then
opens the page without and with its token, picks a table, types a template
and checks the output, the message at its line and the linter's warning,
saves the template back, and leaves a screenshot of the page as an
artifact (the folder named by --artifacts).

usage: serve_page_test.py --wendro PATH --examples DIR --artifacts DIR
"""
import argparse
import os
import re
import signal
import sqlite3
import subprocess
import sys
import tempfile
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.options import Options
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.support import expected_conditions as ready
from selenium.webdriver.support.ui import WebDriverWait

ARGS = None
TEMPLATE = 'write "class ";\nwrite db.tbl.name;\nwirte "x";\nwrite nosuch;\n'


def start_server(folder):
    database = os.path.join(folder, "shop.db")
    with open(os.path.join(ARGS.examples, "shop.sql"), encoding="utf-8") as sql:
        connection = sqlite3.connect(database)
        connection.executescript(sql.read())
        connection.close()
    template = os.path.join(folder, "entity.wdt")
    with open(template, "w", encoding="utf-8") as out:
        out.write("")
    server = subprocess.Popen(
        [ARGS.wendro, "serve", "--db", database, "--template", template, "--timeout", "1"],
        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, cwd=folder)
    line = server.stdout.readline()
    address = re.search(r"http://127\.0\.0\.1:\d+/\?token=[0-9a-f]{32}", line)
    if not address:
        server.kill()
        raise RuntimeError("no address from wendro serve: %r %r" % (line, server.stderr.read()))
    return server, address.group(0), template


def start_browser(folder):
    options = Options()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--window-size=1280,760",
                 "--user-data-dir=" + os.path.join(folder, "profile")):
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium refuses its sandbox as root
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


class PreviewPage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory(prefix="wendro-serve-")
        cls.server, cls.address, cls.template = start_server(cls.folder.name)
        cls.browser = start_browser(cls.folder.name)
        cls.wait = WebDriverWait(cls.browser, 20)

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.send_signal(signal.SIGTERM)
        cls.server.wait(timeout=10)
        cls.folder.cleanup()

    def test_1_refused_without_the_token(self):
        self.browser.get(self.address.split("?")[0])
        body = self.browser.find_element(By.TAG_NAME, "body").text
        self.assertIn("a valid token is required", body)
        self.browser.get(self.address.replace("token=", "token=0"))
        self.assertIn("a valid token is required",
                      self.browser.find_element(By.TAG_NAME, "body").text)

    def test_2_preview_follows_the_typing(self):
        self.browser.get(self.address)
        orders = self.wait.until(ready.element_to_be_clickable(
            (By.XPATH, "//ul[@id='objects']/li[starts-with(., 'Orders')]")))
        orders.click()
        self.browser.find_element(By.ID, "source").send_keys(TEMPLATE)
        self.wait.until(ready.text_to_be_present_in_element((By.ID, "messages"), "nosuch"))
        self.wait.until(lambda b: b.find_element(By.ID, "output").text == "class Orders")
        messages = [m.text for m in self.browser.find_elements(By.CSS_SELECTOR, "#messages li")]
        self.assertIn("4:1: Variable not found, 'nosuch'", messages)
        self.assertTrue(any(m.startswith("3:1: `wirte` is not a keyword") for m in messages),
                        messages)
        marks = {row.text: row.get_attribute("class")
                 for row in self.browser.find_elements(By.CSS_SELECTOR, "#gutter div")}
        self.assertEqual((marks["3"], marks["4"], marks["2"]), ("warning", "error", ""))
        os.makedirs(ARGS.artifacts, exist_ok=True)
        self.browser.save_screenshot(os.path.join(ARGS.artifacts, "serve-page.png"))

    def test_3_every_listed_object_and_an_endless_loop(self):
        self.browser.get(self.address)
        source = self.wait.until(ready.visibility_of_element_located((By.ID, "source")))
        self.wait.until(ready.presence_of_element_located((By.CSS_SELECTOR, "#objects li")))
        filter_box = self.browser.find_element(By.ID, "filter")
        filter_box.send_keys("order")
        self.browser.find_element(By.ID, "all").click()
        source.send_keys("write db.tbl.name;write \"/\";")
        self.wait.until(lambda b: b.find_element(By.ID, "output").text == "Orders/Order Lines/")
        # A runaway loop ends at the preview's deadline, and the page answers again.
        source.send_keys('do until 1 = 2;\nwrite "x";\nloop\n')
        self.wait.until(ready.text_to_be_present_in_element((By.ID, "state"), "timeout"))

    def test_4_save_writes_the_opened_file(self):
        self.browser.get(self.address)
        source = self.wait.until(ready.visibility_of_element_located((By.ID, "source")))
        self.wait.until(ready.presence_of_element_located((By.CSS_SELECTOR, "#objects li")))
        source.send_keys("write db.name;")
        self.browser.find_element(By.ID, "save").click()
        self.wait.until(ready.text_to_be_present_in_element((By.ID, "saved"), "saved"))
        with open(self.template, encoding="utf-8") as saved:
            self.assertEqual(saved.read(), "write db.name;")


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--wendro", required=True)
    parser.add_argument("--examples", required=True)
    parser.add_argument("--artifacts", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
