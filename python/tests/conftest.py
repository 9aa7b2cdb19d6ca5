"""Fixtures shared by the tests of the wendro module.

RecordingHost is a Python host: it records messages, beeps and mouse
pointers, keeps a settings store in a dict and has a clock that moves only
when the library sleeps. Tests that need it take the ``host`` fixture, which
installs it with wendro.set_host and removes it afterwards.
"""

import datetime
import pathlib
import sqlite3

import pytest

import wendro


class RecordingHost:
    locale = "en_US"

    def __init__(self):
        self.messages = []  # (text, icon, buttons, caption)
        self.beeps = 0
        self.pointers = []
        self.events_processed = 0
        self.now = datetime.datetime(2024, 3, 1, 12, 0, 0)
        self.steady = 100.0
        self.settings = {}

    def message(self, text, icon, buttons, caption):
        self.messages.append((text, icon, buttons, caption))

    def beep(self):
        self.beeps += 1

    def mouse_pointer(self, value):
        self.pointers.append(value)

    def process_events(self):
        self.events_processed += 1

    def clock(self):
        return self.now

    def steady_clock(self):
        return self.steady

    def sleep(self, seconds):
        self.now += datetime.timedelta(seconds=seconds)
        self.steady += seconds

    def get_setting(self, application, section, key):
        return self.settings.get((application, section, key))

    def save_setting(self, application, section, key, value):
        self.settings[(application, section, key)] = value
        return True

    def delete_setting(self, application, section):
        doomed = [k for k in self.settings if k[:2] == (application, section)]
        for k in doomed:
            del self.settings[k]
        return bool(doomed)


@pytest.fixture
def host():
    recording = RecordingHost()
    wendro.set_host(recording)
    yield recording
    wendro.set_host(None)


@pytest.fixture
def helper(host):
    """A CMPG object on the recording host."""
    return wendro.create("CMPG")


@pytest.fixture
def shop(tmp_path):
    """The sample database (examples/shop.sql) in SQLite."""
    path = tmp_path / "shop.db"
    root = pathlib.Path(__file__).resolve().parents[2]
    with sqlite3.connect(path) as db:
        db.executescript((root / "examples" / "shop.sql").read_text(encoding="utf-8"))
    return path
