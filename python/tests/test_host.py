"""A Python object as the host: the services it has, the console host for the rest."""

import datetime

import pytest

import wendro
from conftest import RecordingHost


def test_waiting_runs_on_the_hosts_clock_and_event_loop(host, helper):
    start = host.now
    helper.Tiempo("3")
    assert host.now - start >= datetime.timedelta(seconds=3)
    assert host.now - start < datetime.timedelta(seconds=4)
    assert host.events_processed > 0


def test_a_host_is_used_by_the_objects_created_after_it():
    before = wendro.create("CMPG")
    recording = RecordingHost()
    wendro.set_host(recording)
    try:
        after = wendro.create("CMPG")
    finally:
        wendro.set_host(None)
    before.Tiempo("1")  # the console host: real time passes, the recording clock stays
    assert recording.events_processed == 0
    after.Tiempo("1")
    assert recording.events_processed > 0


def test_create_takes_a_host_of_its_own():
    recording = RecordingHost()
    helper = wendro.create("CMPG", recording)
    helper.Tiempo("2")
    assert recording.events_processed > 0


class ClockOnly:
    """Has a clock and nothing else: the rest falls back to the console host."""

    def __init__(self):
        self.reads = 0

    def clock(self):
        self.reads += 1
        return datetime.datetime(2024, 3, 1, 12, 0, 0)


def test_missing_services_fall_back_to_the_console_host():
    clock_only = ClockOnly()
    helper = wendro.create("CMPG", clock_only)
    # The frozen clock never reaches the deadline; the console host's steady
    # clock and sleep end the wait after one real second.
    helper.Tiempo("1")
    assert clock_only.reads > 1


class BrokenClock:
    def __init__(self, answer):
        self.answer = answer

    def clock(self):
        if isinstance(self.answer, Exception):
            raise self.answer
        return self.answer


def test_an_exception_in_the_host_reaches_the_caller_unchanged():
    helper = wendro.create("CMPG", BrokenClock(ZeroDivisionError("no clock today")))
    with pytest.raises(ZeroDivisionError, match="no clock today"):
        helper.Tiempo("2")


def test_a_host_answer_of_the_wrong_type_says_what_was_expected():
    helper = wendro.create("CMPG", BrokenClock("noon"))
    with pytest.raises(TypeError, match=r"clock\(\) returned 'noon'; it must return a datetime"):
        helper.Tiempo("2")


@pytest.mark.parametrize("locale, error", [("xx_NOWHERE", ValueError), (42, TypeError)])
def test_an_unusable_locale_is_refused_at_once(locale, error):
    class Host:
        pass

    Host.locale = locale
    with pytest.raises(error, match="en_US"):
        wendro.set_host(Host())
