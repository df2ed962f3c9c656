#!/usr/bin/python3
"""quendril-cli in WebAssembly under node against the native one: the same arguments give the
same bytes and the same exit status (explain's steps too, every value at its precision).
    /usr/bin/python3 tests/web/test_node_cli.py NODE_CLI_JS NATIVE_CLI
The sweeps cover every pay grade by every years bracket of each page (some 2,500 states)."""
import os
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
    # How each amount came about, on every page: the same steps at the same precision.
    ['explain', '--page', 'active', '--pay-raise'],
    ['explain', '--page', 'idt', '--net', '--json'],
    ['explain', '--page', 'adt', '--net'],
    ['explain', '--page', 'regular', '--inflation', '--json'],
    ['explain', '--page', 'early', '--net', '--inflation'],
    ['explain', '--page', 'reserve', '--set', 'SBPEnrolledFlag=1', '--set', 'SBPPremiumAmount=48.43', '--json'],
    ['explain', 'lbl_FITW', 'FICA Taxes'],
    ['explain', '--page', 'regular', 'lbl_BAS'],
    # Refusals and bad arguments: the same message, the same status.
    ['show', '--grade', 'W-5', '--years', '2'],
    ['show', '--grade', 'Z-9'],
    ['frobnicate'],
] + [['sweep', '--grade', 'all', '--years', 'all', '--page', page, '--json']
     for page in ('active', 'idt', 'adt', 'regular', 'early', 'reserve')]


def run(program, args, cwd):
    return subprocess.run(program + args, capture_output=True, cwd=cwd, timeout=300)


class NodeCli(unittest.TestCase):
    def test_same_bytes_as_the_native_program(self):
        with tempfile.TemporaryDirectory() as cwd:
            for args in CASES:
                with self.subTest(' '.join(args)):
                    native = run([NATIVE], args, cwd)
                    node = run(['node', NODE_CLI], args, cwd)
                    self.assertEqual(node.returncode, native.returncode, node.stderr)
                    self.assertEqual(node.stderr, native.stderr)
                    self.assertEqual(node.stdout, native.stdout)

    def test_pdf_refused_before_any_output(self):
        with tempfile.TemporaryDirectory() as cwd:
            for args in (['report', '--pdf', 'x.pdf'], ['chart', 'active', '--pdf=-'],
                         ['chart', '--pdf', 'x.pdf', 'reserve']):
                with self.subTest(' '.join(args)):
                    node = run(['node', NODE_CLI], args, cwd)
                    self.assertEqual(node.returncode, 2)
                    self.assertEqual(node.stdout, b'')
                    self.assertTrue(node.stderr.startswith(b'quendril-cli: --pdf is not available under node'),
                                    node.stderr)
                    self.assertEqual(os.listdir(cwd), [])


if __name__ == '__main__':
    NODE_CLI, NATIVE = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    unittest.main(argv=sys.argv[:1] + sys.argv[3:], verbosity=2)
