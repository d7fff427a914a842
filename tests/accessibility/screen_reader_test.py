#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Tallimo as a screen reader sees it, through AT-SPI.

Starts a display of its own (Xvfb), a private D-Bus session bus, the
accessibility bus with its registry, and the program given on the command
line, each in a temporary home so that no real settings are read or written.
With two pupils in the answer log, the program first asks who is
practising: the test checks the picker is named and picks a pupil. Then it
walks the main window's accessible tree, plays a question by AT-SPI actions
alone while listening to the focus events a screen reader speaks from, and
checks that every control of the settings, progress and worksheet windows
has a name. Whatever happens, everything it started is stopped.

Usage: screen_reader_test.py PATH-TO-TALLIMO
"""

import os
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

# No step waits longer than this for what it expects.
PATIENCE_SECONDS = 20
# How long a press that opens a modal window is waited for.
MODAL_ANSWER_MILLISECONDS = 1500


class Failure(Exception):
    pass


def wait_for(what, condition, pump=None):
    deadline = time.monotonic() + PATIENCE_SECONDS
    while time.monotonic() < deadline:
        if pump:
            pump()
        found = condition()
        if found:
            return found
        time.sleep(0.05)
    raise Failure("gave up waiting for " + what)


class Session:
    """The processes the test starts, each in a process group of its own so
    that stopping it stops whatever it started in turn."""

    def __init__(self):
        self.home = tempfile.mkdtemp(prefix="tallimo-atspi-")
        self.processes = []
        self.environment = dict(os.environ)
        for variable, folder in (("XDG_CONFIG_HOME", "config"), ("XDG_DATA_HOME", "data"),
                                 ("XDG_CACHE_HOME", "cache"), ("XDG_RUNTIME_DIR", "runtime"),
                                 ("HOME", "home")):
            path = os.path.join(self.home, folder)
            os.makedirs(path, mode=0o700)
            self.environment[variable] = path
        for variable in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "DBUS_SESSION_BUS_ADDRESS",
                         "AT_SPI_BUS_ADDRESS"):
            self.environment.pop(variable, None)

    def start(self, command, **options):
        process = subprocess.Popen(command, env=self.environment, start_new_session=True,
                                   **options)
        self.processes.append(process)
        return process

    def read_announcement(self, command, what):
        """Starts a server that writes where to reach it on a pipe, and reads it."""
        reading, writing = os.pipe()
        self.start([part.replace("FD", str(writing)) for part in command], pass_fds=(writing,))
        os.close(writing)
        text = b""
        deadline = time.monotonic() + PATIENCE_SECONDS
        while not text.endswith(b"\n") and time.monotonic() < deadline:
            chunk = os.read(reading, 256)
            if not chunk:
                break
            text += chunk
        os.close(reading)
        if not text.strip():
            raise Failure("no " + what + " came up")
        return text.decode().strip()

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        for process in reversed(self.processes):
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait(timeout=5)
        shutil.rmtree(self.home, ignore_errors=True)


def write_class_log(session, names):
    """An answer log of pupils who have not answered yet. It holds only what
    the program's oldest log form lacks, the pupils; the program brings it up
    to date as it opens it."""
    folder = os.path.join(session.environment["XDG_DATA_HOME"], "Brackenfold Technologies",
                          "Tallimo")
    os.makedirs(folder)
    log = sqlite3.connect(os.path.join(folder, "answers.sqlite"))
    with log:
        log.execute("CREATE TABLE pupils (id INTEGER PRIMARY KEY, name TEXT NOT NULL)")
        log.executemany("INSERT INTO pupils (name) VALUES (?)", [(name,) for name in names])
    log.close()


def start_desktop(session):
    display = session.read_announcement(
        ["Xvfb", "-displayfd", "FD", "-screen", "0", "1024x768x24", "-nolisten", "tcp"], "display")
    session.environment["DISPLAY"] = ":" + display
    bus = session.read_announcement(
        ["dbus-daemon", "--session", "--nofork", "--print-address=FD"], "session bus")
    session.environment["DBUS_SESSION_BUS_ADDRESS"] = bus
    session.start(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
    # pyatspi finds the buses through the environment it is imported in.
    os.environ.update(session.environment)


# The roles of what a pupil or teacher works with; each must be named.
CONTROL_ROLE_NAMES = ("ROLE_PUSH_BUTTON", "ROLE_TOGGLE_BUTTON", "ROLE_CHECK_BOX",
                      "ROLE_RADIO_BUTTON", "ROLE_COMBO_BOX", "ROLE_SPIN_BUTTON", "ROLE_TABLE",
                      "ROLE_MENU_ITEM", "ROLE_ENTRY", "ROLE_TEXT", "ROLE_CHART", "ROLE_CANVAS")


class ScreenReader:
    def __init__(self, pyatspi, atspi, glib):
        self.pyatspi = pyatspi
        self.atspi = atspi
        self.glib = glib
        self.context = glib.MainContext.default()
        self.control_roles = {getattr(pyatspi, name) for name in CONTROL_ROLE_NAMES
                              if hasattr(pyatspi, name)}
        self.focused = []
        self.popups = []
        pyatspi.Registry.registerEventListener(self.on_focus, "object:state-changed:focused")
        pyatspi.Registry.registerEventListener(self.on_showing, "object:state-changed:showing")

    def on_focus(self, event):
        if event.detail1 != 1:
            return
        try:
            self.focused.append((event.source.name, event.source.description, event.source))
        except Exception:
            self.focused.append(("", "", None))

    def on_showing(self, event):
        if event.detail1 == 1 and event.source.getRole() == self.pyatspi.ROLE_POPUP_MENU:
            self.popups.append(event.source)

    def pump(self):
        while self.context.iteration(False):
            pass

    def application(self, name):
        desktop = self.pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            application = desktop.getChildAtIndex(index)
            if application is not None and application.name == name:
                return application
        return None

    def showing(self, accessible):
        return accessible.getState().contains(self.pyatspi.STATE_SHOWING)

    def walk(self, root):
        found = []
        stack = [root]
        while stack:
            accessible = stack.pop()
            if accessible is None:
                continue
            found.append(accessible)
            stack.extend(accessible.getChildAtIndex(index)
                         for index in reversed(range(accessible.childCount)))
        return found

    def window(self, application, title):
        def find():
            for index in range(application.childCount):
                window = application.getChildAtIndex(index)
                if (window is not None and re.fullmatch(title, window.name)
                        and self.showing(window)):
                    return window
            return None
        return wait_for("the window " + title, find, self.pump)

    def unnamed_controls(self, root):
        return ["%s at %s" % (accessible.getRoleName(), self.place(accessible))
                for accessible in self.walk(root)
                if accessible.getRole() in self.control_roles and self.showing(accessible)
                and not accessible.name.strip()]

    def repeated_texts(self, root):
        """The texts of the showing labels that a reader walking the screen
        would meet twice: a name given twice, or a sum as the screen draws it
        beside the label that says it in words."""
        names = [accessible.name for accessible in self.walk(root)
                 if accessible.getRole() == self.pyatspi.ROLE_LABEL and self.showing(accessible)
                 and accessible.name.strip()]
        repeated = sorted({name for name in names if names.count(name) > 1})
        raw_sums = [name for name in names if RAW_SUM.search(name)]
        return ["%r twice" % name for name in repeated] + ["%r as drawn" % name
                                                         for name in raw_sums]

    def place(self, accessible):
        try:
            extents = accessible.queryComponent().getExtents(self.pyatspi.WINDOW_COORDS)
            return "(%d, %d)" % (extents.x, extents.y)
        except NotImplementedError:
            return "an unknown place"

    def control(self, root, role, pattern):
        def find():
            for accessible in self.walk(root):
                if (accessible.getRole() == role and self.showing(accessible)
                        and re.fullmatch(pattern, accessible.name)):
                    return accessible
            return None
        return wait_for("a control named like " + pattern, find, self.pump)

    def press(self, accessible, opens_window=False):
        """Presses the control by its action. One that opens a modal window
        answers only once the window closes: the press is then taken as done
        when no answer comes within a short while."""
        action = accessible.queryAction()
        names = [action.getName(index) for index in range(action.nActions)]
        index = names.index("Press") if "Press" in names else 0
        self.atspi.set_timeout(MODAL_ANSWER_MILLISECONDS if opens_window else -1, -1)
        try:
            action.doAction(index)
        except self.glib.Error:
            if not opens_window:
                raise
        finally:
            self.atspi.set_timeout(-1, -1)

    def hears(self, what, matches):
        """Waits for a focus event that matches, forgets those before it, and
        gives what took the focus."""
        def heard():
            for index, (name, description, source) in enumerate(self.focused):
                if matches(name, description):
                    del self.focused[:index + 1]
                    return source
            return None
        return wait_for(what, heard, self.pump)


# A sum as the screen draws it ("2 + 7 = ?", "75 : 5 = 15"), which a label
# that is read says in words instead.
RAW_SUM = re.compile(r"\d+\s*[-+x:]\s*\d+\s*=")


def check_each_text_once(reader, main, where):
    repeated = reader.repeated_texts(main)
    if repeated:
        raise Failure("read more than once on " + where + ": " + ", ".join(repeated))


OPERATIONS = {"plus": lambda a, b: a + b, "minus": lambda a, b: a - b,
              "times": lambda a, b: a * b, "divided by": lambda a, b: a // b}


def solve(spoken_question):
    match = re.fullmatch(r"Question: (\d+) (plus|minus|times|divided by) (\d+)", spoken_question)
    if not match:
        raise Failure("the question is not said in words: " + spoken_question)
    return OPERATIONS[match.group(2)](int(match.group(1)), int(match.group(3)))


def play_a_question(reader, main):
    pyatspi = reader.pyatspi
    unnamed = reader.unnamed_controls(main)
    if unnamed:
        raise Failure("unnamed on the operation menu: " + ", ".join(unnamed))
    check_each_text_once(reader, main, "the operation menu")
    # Named by their words alone, without the signs the captions show.
    reader.press(reader.control(main, pyatspi.ROLE_PUSH_BUTTON, "Subtract"))
    level = reader.control(main, pyatspi.ROLE_PUSH_BUTTON, "Level 2")
    if level.description != "a two-digit and a one-digit number":
        raise Failure("Level 2 is described as " + repr(level.description))
    unnamed = reader.unnamed_controls(main)
    if unnamed:
        raise Failure("unnamed on the level menu: " + ", ".join(unnamed))
    check_each_text_once(reader, main, "the level menu")
    reader.press(level)

    reader.hears("the question", lambda name, _: name.startswith("Question: "))
    question = reader.control(main, pyatspi.ROLE_LABEL, r"Question: .*")
    right = str(solve(question.name))
    answers = [reader.control(main, pyatspi.ROLE_PUSH_BUTTON,
                              r"Answer %d of 4: -?\d+" % number) for number in range(1, 5)]
    unnamed = reader.unnamed_controls(main)
    if unnamed:
        raise Failure("unnamed on the question: " + ", ".join(unnamed))
    check_each_text_once(reader, main, "the question")
    # Said by their words, not by the arrows their captions draw.
    for word in ("Back", "Next"):
        reader.control(main, pyatspi.ROLE_PUSH_BUTTON, word)
    wrong = next(answer for answer in answers if not answer.name.endswith(": " + right))
    reader.press(wrong)
    reader.hears("the verdict on a wrong answer", lambda name, _: name == "Try again!")
    check_each_text_once(reader, main, "the wrong answer's verdict")
    reader.press(next(answer for answer in answers if answer.name.endswith(": " + right)))
    reader.hears("the verdict on the right answer",
                 lambda name, description: name.startswith("Next")
                 and description == "Well done!")
    solved = reader.control(main, pyatspi.ROLE_LABEL, r"Question: .*")
    if not solved.name.endswith(" equals " + right):
        raise Failure("the solved question is said as " + repr(solved.name))
    check_each_text_once(reader, main, "the right answer's verdict")

    reader.press(reader.control(main, pyatspi.ROLE_PUSH_BUTTON, "Next"))
    reader.hears("the next question", lambda name, _: re.fullmatch(r"Question: .*", name)
                 and not name.endswith(" equals " + right))


def pick_a_pupil(reader, application):
    picker = reader.window(application, "Who is practising\\?")
    unnamed = reader.unnamed_controls(picker)
    if unnamed:
        raise Failure("unnamed in the pupil picker: " + ", ".join(unnamed))
    reader.press(reader.control(picker, reader.pyatspi.ROLE_PUSH_BUTTON, r"1\s+Ana"),
                 opens_window=True)
    # Gone before the main window is given the keyboard, which a modal window
    # would otherwise take from it.
    wait_for("the pupil picker to close", lambda: application.childCount == 1, reader.pump)


def check_window(reader, application, main, item, title, close_pattern=None):
    pyatspi = reader.pyatspi
    reader.popups.clear()
    reader.press(reader.control(main, pyatspi.ROLE_PUSH_BUTTON, "Menu"))
    # A menu that pops up is no window of the program's: a screen reader
    # finds it by the event that says it shows.
    menu = wait_for("the menu", lambda: reader.popups and reader.popups[-1], reader.pump)
    reader.press(reader.control(menu, pyatspi.ROLE_MENU_ITEM, re.escape(item)), opens_window=True)
    window = reader.window(application, title)
    unnamed = reader.unnamed_controls(window)
    if unnamed:
        raise Failure("unnamed in the window " + title + ": " + ", ".join(unnamed))
    if close_pattern:
        reader.press(reader.control(window, pyatspi.ROLE_PUSH_BUTTON, close_pattern))
        wait_for("the window " + title + " to close",
                 lambda: reader.application("Tallimo").childCount == 1, reader.pump)


def run(program):
    session = Session()
    try:
        start_desktop(session)
        import gi
        gi.require_version("Atspi", "2.0")
        from gi.repository import Atspi, GLib
        import pyatspi
        reader = ScreenReader(pyatspi, Atspi, GLib)
        program_environment = dict(session.environment, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        session.environment = program_environment
        write_class_log(session, ["Ana", "Ben"])
        session.start([program])
        application = wait_for("Tallimo on the accessibility bus",
                               lambda: reader.application("Tallimo"), reader.pump)
        pick_a_pupil(reader, application)
        main = reader.window(application, r"Tallimo.*")
        # Met as the program's frame, named by its title, not as a filler.
        if main.getRole() != reader.pyatspi.ROLE_FRAME:
            raise Failure("the main window is a " + main.getRoleName() + ", not a frame")
        # What a window manager does for a new window: it gets the keyboard
        # focus, and with it the focus events a screen reader speaks from.
        subprocess.run(["xdotool", "search", "--sync", "--name", "^Tallimo", "windowfocus",
                        "--sync"], env=session.environment, check=True, timeout=PATIENCE_SECONDS)
        play_a_question(reader, main)
        reader.press(reader.control(main, reader.pyatspi.ROLE_PUSH_BUTTON, "Back"))
        check_window(reader, application, main, "Settings...", "Settings", "Cancel")
        check_window(reader, application, main, "Progress...", "Progress", "Close")
        # Left open: its only way out is the close box, which is the desktop's.
        check_window(reader, application, main, "Make a worksheet...", "Make a worksheet")
        print("The screen reader heard the pupil picker, the question, both verdicts and the next question; "
              "every control is named, every text read once, the main window a frame.")
        return 0
    except Failure as failure:
        print("FAIL: " + str(failure), file=sys.stderr)
        return 1
    finally:
        session.stop()


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(run(os.path.abspath(sys.argv[1])))
