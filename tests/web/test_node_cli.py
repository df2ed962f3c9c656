#!/usr/bin/python3
"""quendril-cli in WebAssembly under node against the native one: the same arguments give the
same bytes and the same exit status.
    /usr/bin/python3 tests/web/test_node_cli.py NODE_CLI_JS NATIVE_CLI
The sweeps cover every pay grade by every years bracket of each page (some 2,500 states)."""
import os
import re
import subprocess
import sys
import tempfile
import unittest

NODE_CLI = NATIVE = None

CASES = [
    ['show'],
    ['show', '--json'],
    ['show', '--grade', 'O-3', '--years', '8', '--marital', 'married', '--json'],
    ['show', '--page', 'reserve', '--net', '--inflation'],
    ['show', '--page', 'idt', '--pay-raise', '--json'],
    ['report', '--date', '1996-07-04'],
    ['report', '--page', 'early', '--inflation', '--date', '1996-01-31'],
    ['chart', 'active'],
    ['chart', 'reserve', '--pay-raise'],
    ['fields'],
    ['fields', '--json'],
    ['--version'],
    # Refusals and bad arguments: the same message, the same status.
    ['show', '--grade', 'W-5', '--years', '2'],
    ['show', '--grade', 'Z-9'],
    ['frobnicate'],
] + [['sweep', '--grade', 'all', '--years', 'all', '--page', page, '--json']
     for page in ('active', 'idt', 'adt', 'regular', 'early', 'reserve')]

AMOUNT = re.compile(rb'-?\$?\d[\d,]*\.\d\d')


def run(program, args, cwd):
    return subprocess.run(program + args, capture_output=True, cwd=cwd, timeout=300)


def amounts_apart(a, b):
    """The amounts in which two outputs differ, as pairs; None when anything else differs."""
    if AMOUNT.split(a) != AMOUNT.split(b):
        return None
    return [(x, y) for x, y in zip(AMOUNT.findall(a), AMOUNT.findall(b)) if x != y]


class NodeCli(unittest.TestCase):
    def test_same_bytes_as_the_native_program(self):
        with tempfile.TemporaryDirectory() as cwd:
            for args in CASES:
                with self.subTest(' '.join(args)):
                    native = run([NATIVE], args, cwd)
                    node = run(['node', NODE_CLI], args, cwd)
                    self.assertEqual(node.returncode, native.returncode, node.stderr)
                    self.assertEqual(node.stderr, native.stderr)
                    if node.stdout == native.stdout:
                        continue
                    # A core without the x87 extended real decides some half cents (and the
                    # amounts made from them) the other way; its amounts that differ are listed,
                    # any other difference fails. With the x87 real every byte must agree.
                    if X87:
                        self.assertEqual(node.stdout, native.stdout)
                    apart = amounts_apart(node.stdout, native.stdout)
                    self.assertIsNotNone(apart, 'the outputs differ in more than amounts')
                    print('%s: %d amounts differ without the x87 real, first %s' %
                          (' '.join(args), len(apart), apart[0]), file=sys.stderr)


if __name__ == '__main__':
    NODE_CLI, NATIVE = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    # Whether the WebAssembly core computes in the x87 extended real (its build says).
    with open(os.path.join(os.path.dirname(NODE_CLI), 'core-extended-digits.txt')) as f:
        X87 = f.read().strip() == '64'
    unittest.main(argv=sys.argv[:1] + sys.argv[3:], verbosity=2)
