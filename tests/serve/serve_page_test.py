#!/usr/bin/env python3
"""The preview page in a real browser: headless Chromium through chromedriver.

Starts `wendro serve` on the sample database in a temporary folder, then
opens the page without and with its token, picks a table, types a template
and checks the output, the message at its line and the linter's warning
with their marks in the text, saves the template back, and leaves a
screenshot of the page as an artifact (the folder named by --artifacts).
A second server serves the jobs of a project file: switching between
them, and saving each to its own file.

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
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support import expected_conditions as ready
from selenium.webdriver.support.ui import Select, WebDriverWait

ARGS = None
TEMPLATE = 'write "class ";\nwrite db.tbl.name;\nwirte "x";\nwrite nosuch;\n'


def write_file(path, text):
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def read_file(path):
    with open(path, encoding="utf-8") as saved:
        return saved.read()


def make_database(folder):
    database = os.path.join(folder, "shop.db")
    with open(os.path.join(ARGS.examples, "shop.sql"), encoding="utf-8") as sql:
        connection = sqlite3.connect(database)
        connection.executescript(sql.read())
        connection.close()
    return database


def start_server(folder, options):
    server = subprocess.Popen(
        [ARGS.wendro, "serve", "--timeout", "1"] + options,
        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, cwd=folder)
    line = server.stdout.readline()
    address = re.search(r"http://127\.0\.0\.1:\d+/\?token=[0-9a-f]{32}", line)
    if not address:
        server.kill()
        raise RuntimeError("no address from wendro serve: %r %r" % (line, server.stderr.read()))
    return server, address.group(0)


def set_text(browser, source, text):
    """Replaces the editor's text as typing would (send_keys cannot type
    characters beyond the Basic Multilingual Plane)."""
    browser.execute_script("arguments[0].value = arguments[1];"
                           "arguments[0].dispatchEvent(new Event('input'));", source, text)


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


class ServedPage(unittest.TestCase):
    """A server over the sample database in a fresh folder, and a browser."""
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory(prefix="wendro-serve-")
        make_database(cls.folder.name)
        cls.server, cls.address = start_server(cls.folder.name, cls.serve_options(cls.folder.name))
        cls.browser = start_browser(cls.folder.name)
        cls.wait = WebDriverWait(cls.browser, 20)

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.send_signal(signal.SIGTERM)
        cls.server.wait(timeout=10)
        cls.folder.cleanup()

    def open_page(self):
        self.browser.get(self.address)
        source = self.wait.until(ready.visibility_of_element_located((By.ID, "source")))
        self.wait.until(ready.presence_of_element_located((By.CSS_SELECTOR, "#objects li")))
        return source

    def output_is(self, text):
        output = self.browser.find_element(By.ID, "output")
        try:
            self.wait.until(lambda b: output.text == text)
        except TimeoutException:
            self.fail("the output is %r, not %r" % (output.text, text))


class PreviewPage(ServedPage):
    @classmethod
    def serve_options(cls, folder):
        cls.template = os.path.join(folder, "entity.wdt")
        write_file(cls.template, "")
        return ["--db", "shop.db", "--template", cls.template]

    def test_1_refused_without_the_token(self):
        self.browser.get(self.address.split("?")[0])
        body = self.browser.find_element(By.TAG_NAME, "body").text
        self.assertIn("a valid token is required", body)
        self.browser.get(self.address.replace("token=", "token=0"))
        self.assertIn("a valid token is required",
                      self.browser.find_element(By.TAG_NAME, "body").text)

    def test_2_preview_follows_the_typing(self):
        self.open_page()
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
        source = self.open_page()
        filter_box = self.browser.find_element(By.ID, "filter")
        filter_box.send_keys("order")
        self.browser.find_element(By.ID, "all").click()
        source.send_keys("write db.tbl.name;write \"/\";")
        self.output_is("Orders/Order Lines/CustomerOrders/")  # the view too
        # A runaway loop ends at the preview's deadline, and the page answers again.
        source.send_keys('do until 1 = 2;\nwrite "x";\nloop\n')
        self.wait.until(ready.text_to_be_present_in_element((By.ID, "state"), "timeout"))

    def test_4_save_writes_the_opened_file(self):
        source = self.open_page()
        source.send_keys("write db.name;")
        self.browser.find_element(By.ID, "save").click()
        self.wait.until(ready.text_to_be_present_in_element((By.ID, "saved"), "saved"))
        self.assertEqual(read_file(self.template), "write db.name;")

    def test_5_marks_sit_under_their_text(self):
        source = self.open_page()
        # The error is at column 12, after a character that JavaScript
        # counts as two; the warning is on the last line, below the fold.
        set_text(self.browser, source,
                 'write "\U0001F600"; write nosuch;\n' + 'write "";\n' * 60 + 'wirte "x";')
        warning = self.wait.until(ready.presence_of_element_located(
            (By.CSS_SELECTOR, "#marks .warning")))
        error = self.browser.find_element(By.CSS_SELECTOR, "#marks .error")
        before = self.browser.execute_script("return arguments[0].previousSibling.data", error)
        self.assertEqual((before, error.get_attribute("textContent"),
                          warning.get_attribute("textContent")),
                         ('write "\U0001F600"; ', "write", "wirte"))
        # Scrolled to the end, the layer follows the editor: the warning's
        # mark moves up by as much, and stays inside the editor's view.
        top = warning.rect["y"]
        scrolled = self.browser.execute_script(
            "const s = arguments[0]; s.scrollTop = s.scrollHeight; return s.scrollTop;", source)
        self.assertGreater(scrolled, 0)
        self.wait.until(lambda b: abs(top - warning.rect["y"] - scrolled) < 1)
        view_bottom = source.rect["y"] + self.browser.execute_script(
            "return arguments[0].clientHeight", source)
        self.assertLessEqual(warning.rect["y"] + warning.rect["height"], view_bottom + 1)


class ProjectPage(ServedPage):
    """The jobs of a project file, starting on the one --template names."""
    @classmethod
    def serve_options(cls, folder):
        cls.entity = os.path.join(folder, "entity.wdt")
        cls.views = os.path.join(folder, "views.mustache")
        write_file(cls.entity, 'write cg.author; write " "; write db.tbl.name;')
        write_file(cls.views, "{{name}}")
        write_file(os.path.join(folder, "wendro.toml"), "\n".join([
            'db = "shop.db"', 'author = "Ann"',
            "[[job]]", 'template = "entity.wdt"', 'out = "tables"',
            "[[job]]", 'template = "views.mustache"', 'kind = "view"', 'out = "views"', ""]))
        return ["--project", "wendro.toml", "--template", "views.mustache"]

    def objects(self):
        return self.browser.execute_script(
            "return [...document.querySelectorAll('#objects li')].map((li) => li.firstChild.data)")

    def test_jobs_switch_keep_their_edits_and_save_to_their_own_file(self):
        source = self.open_page()
        self.output_is("CustomerOrders")  # Mustache by the job's file name, over its views
        self.assertEqual(self.objects(), ["CustomerOrders"])
        jobs = Select(self.browser.find_element(By.ID, "job"))
        self.assertEqual(jobs.first_selected_option.text, "views.mustache (wendro.toml:6)")
        jobs.select_by_index(0)
        self.output_is("Ann Customers")  # the project's author
        self.assertEqual(len(self.objects()), 4)
        source.send_keys(Keys.END, 'write "!";')
        self.output_is("Ann Customers!")
        jobs.select_by_index(1)
        self.output_is("CustomerOrders")
        jobs.select_by_index(0)
        self.output_is("Ann Customers!")
        self.browser.find_element(By.ID, "save").click()
        self.wait.until(ready.text_to_be_present_in_element((By.ID, "saved"), "saved"))
        self.assertEqual(read_file(self.entity),
                         'write cg.author; write " "; write db.tbl.name;write "!";')
        self.assertEqual(read_file(self.views), "{{name}}")


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--wendro", required=True)
    parser.add_argument("--examples", required=True)
    parser.add_argument("--artifacts", required=True)
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
