#!/usr/bin/env python3
"""quendril-cli's bash completion as a user meets it: an interactive bash on a terminal, with
bash-completion and the program's completion file loaded, is typed to as a person types, and
what bash then holds on its command line is read back. For every item of every list the
completion offers (the pages, marital statuses, pay grades, the years list of each page, both
months lists and the exemptions), in a plain word and in a word opened with either quote,
typing the item and pressing Tab after each character must leave the item on the line,
written so that the shell passes it as it is ("E-1\\<4" or 'E-1<4' for E-1<4), followed by a
space when no other item goes on from it.
  test_completion_keys.py BASH_COMPLETION_SCRIPT COMPLETION_FILE QUENDRIL_CLI"""
import ctypes
import json
import os
import pty
import re
import select
import shlex
import subprocess
import sys
import tempfile
import unittest

BASH_COMPLETION, COMPLETION_FILE, CLI = sys.argv[1:4]
START, END = "\x1e", "\x1f"  # around the line as bash holds it
SAFE = re.compile(r"[A-Za-z0-9._+,:@/-]")


def typed_form(text, quote=""):
    """The item as a person types it on a shell's line: in a plain word every other character
    after a backslash; after a single quote as it is; after a double quote with \\ " $ `
    escaped."""
    if quote == "'":
        return text
    if quote == '"':
        return re.sub(r'([\\"$`])', r"\\\1", text)
    return "".join(c if SAFE.fullmatch(c) else "\\" + c for c in text)


def ensure_terminals():
    """Pseudo-terminals: the system's, or where /dev/pts is not mounted (a chroot with only /dev
    bound in) a devpts of this test's own, mounted in a mount namespace of this process alone."""
    try:
        master, terminal = os.openpty()
        os.close(master)
        os.close(terminal)
        return
    except OSError:
        pass
    libc = ctypes.CDLL(None, use_errno=True)
    clone_newns, ms_rec, ms_private = 0x00020000, 0x4000, 1 << 18
    # The mounts of the namespace private first, so that nothing mounted here reaches the system's
    # /dev; in a chroot / is no mount point, but the /dev bound in is.
    if (libc.unshare(clone_newns) != 0
            or not any(libc.mount(None, place, None, ms_rec | ms_private, None) == 0 for place in (b"/", b"/dev"))
            or libc.mount(b"devpts", b"/dev/pts", b"devpts", 0, b"newinstance,ptmxmode=0666") != 0):
        errno = ctypes.get_errno()
        raise OSError(errno, f"no pseudo-terminal, nor a devpts of the test's own: {os.strerror(errno)}")


class Terminal:
    """An interactive bash on a pseudo-terminal."""

    def __init__(self, home):
        env = {"PATH": os.path.dirname(CLI) + ":/usr/bin:/bin", "HOME": home, "TERM": "dumb",
               "INPUTRC": "/dev/null", "LC_ALL": "C", "PS1": "$ "}
        self.pid, self.fd = pty.fork()
        if self.pid == 0:
            os.chdir(home)
            os.execve("/bin/bash", ["bash", "--norc", "--noprofile", "-i"], env)
        self.send(f"source {shlex.quote(BASH_COMPLETION)}; source {shlex.quote(COMPLETION_FILE)}\n"
                  "bind 'set bell-style none'; bind 'set show-all-if-ambiguous off'\n"
                  "bind -x '\"\\C-x\\C-l\": printf \"\\036%s\\037\" \"$READLINE_LINE\"'\n")
        self.send("echo ready-$((6*7))\n")
        self.read_until("ready-42")

    def send(self, text):
        os.write(self.fd, text.encode())

    def read_until(self, marker, timeout=10):
        seen = ""
        while marker not in seen:
            ready, _, _ = select.select([self.fd], [], [], timeout)
            if not ready:
                raise AssertionError(f"bash did not answer; it wrote {seen[-300:]!r}")
            seen += os.read(self.fd, 65536).decode(errors="replace")
        return seen

    def line(self):
        """What bash holds on its command line now."""
        self.send("\x18\x0c")
        seen = self.read_until(END)
        return seen[seen.rindex(START) + 1:seen.rindex(END)]

    def clear(self):
        self.send("\x05\x15")

    def close(self):
        os.kill(self.pid, 9)
        os.waitpid(self.pid, 0)
        os.close(self.fd)


def fields():
    out = subprocess.run([CLI, "fields", "--json"], capture_output=True, text=True, check=True).stdout
    return {f["name"]: f.get("items") for f in json.loads(out)["fields"]}


def lists():
    """(line typed before the item, the items) for every list the completion offers."""
    f = fields()
    years = {"active": "ActiveDutyYearsIndex", "idt": "ReserveYearsIndex", "adt": "ReserveYearsIndex",
             "regular": "RegularRetirementYearsIndex", "early": "EarlyRetirementYearsIndex",
             "reserve": "CreditableYearsIndex"}
    rows = [("quendril-cli show --page ", ["active", "idt", "adt", "regular", "early", "reserve"]),
            ("quendril-cli report --marital ", ["single", "single-rate", "married"]),
            ("quendril-cli show --grade ", f["PayGradeIndex"]),
            ("quendril-cli sweep --exemptions ", f["ExemptionsIndex"]),
            ("quendril-cli show --months ", f["MonthsIndex"]),
            ("quendril-cli show --page reserve --months ", f["YearsUntilRetiredIndex"])]
    for page in ["active", "idt", "regular", "early", "reserve"]:
        rows.append((f"quendril-cli show --page {page} --years ", f[years[page]]))
    return rows


class Completion(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        ensure_terminals()
        cls.home = tempfile.TemporaryDirectory()
        cls.bash = Terminal(cls.home.name)

    @classmethod
    def tearDownClass(cls):
        cls.bash.close()
        cls.home.cleanup()

    def complete(self, before, item, items, quote=""):
        """Types the line, then the item one character at a time, each followed by Tab, until bash
        has put the item on the line; returns a complaint, or None when the item is there."""
        want = quote + typed_form(item, quote)
        longer = any(other != item and other.startswith(item) for other in items)
        self.bash.clear()
        self.bash.send(before)
        word = ""
        for _ in range(len(want) + 1):
            if len(word) < len(want):
                self.bash.send(want[len(word)])
            self.bash.send("\t")
            line = self.bash.line()
            if not line.startswith(before):
                return f"the line became {line!r}"
            word = line[len(before):]
            try:
                words = shlex.split(word)
            except ValueError:
                words = None
            if words == [item] and (word.endswith(" ") or longer):
                return None
            if word == want and longer:
                return None  # the item goes on into others: the person closes the word
            if not want.startswith(word):
                return f"bash made {word!r} of {item!r}, which the shell does not read as the item"
        return f"bash left {word!r}, not {item!r}"

    def test_every_item_of_every_list_goes_on_the_line_as_it_is(self):
        for before, items in lists():
            self.assertTrue(items, before)
            for item in items:
                for quote in ["", "'", '"']:
                    with self.subTest(line=before, item=item, quote=quote):
                        self.assertIsNone(self.complete(before, item, items, quote))

    def test_an_item_with_a_shell_character_after_a_common_start(self):
        # E-1 and Tab gives the two items' common start; < and Tab then gives E-1<4.
        self.bash.clear()
        self.bash.send("quendril-cli show --grade E-1\t")
        self.assertEqual(self.bash.line(), "quendril-cli show --grade E-1\\")
        self.bash.send("<\t")
        self.assertEqual(self.bash.line(), "quendril-cli show --grade E-1\\<4 ")
        self.bash.clear()
        self.bash.send("quendril-cli show --years \\<\t")
        self.assertEqual(self.bash.line(), "quendril-cli show --years \\<2 ")
        # In a quoted word the item goes in as it is, and bash closes the quote.
        self.bash.clear()
        self.bash.send("quendril-cli show --grade 'E-1>\t")
        self.assertEqual(self.bash.line(), "quendril-cli show --grade 'E-1>4' ")


if __name__ == "__main__":
    result = unittest.main(argv=sys.argv[:1], exit=False).result
    sys.exit(0 if result.wasSuccessful() else 1)
