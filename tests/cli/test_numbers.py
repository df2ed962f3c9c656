#!/usr/bin/env python3
"""quendril-cli's amounts as a script reads them: show --json's "amounts", sweep --csv
--numbers through the csv module and sweep --json lines through json, each number equal to
the caption the window shows ("$3176.70" is 3176.70)."""
import csv
import io
import json
import os
import subprocess
import sys
import tempfile
import unittest
from decimal import Decimal

CLI = os.environ.get("QUENDRIL_CLI", "quendril-cli")
AMOUNTS = ["lbl_BasicPay", "lbl_BAQ", "lbl_VHA", "lbl_BAS", "lbl_AddlPays", "lbl_AddlAllowances",
           "lbl_TotalIncome", "lbl_FITW", "lbl_FICA", "lbl_SGLI", "lbl_DDP", "lbl_AddlDeductions",
           "lbl_TotalDeductions", "pnl_ofPays1", "pnl_ofPays2", "pnl_ofPays3", "edt_SBPPremium"]


def run(*args):
    r = subprocess.run([CLI, *args], capture_output=True, text=True, cwd=WORK, check=False)
    if r.returncode != 0:
        raise AssertionError(f"{args}: status {r.returncode}: {r.stderr}")
    return r.stdout


def caption_value(caption):
    return Decimal(caption.replace("$", "").replace(",", ""))


class Numbers(unittest.TestCase):
    def test_show_json_amounts_are_the_captions(self):
        for page in ["active", "idt", "adt", "regular", "early", "reserve"]:
            for switches in [[], ["--net", "--inflation", "--pay-raise"]]:
                shown = json.loads(run("show", "--json", "--page", page, *switches), parse_float=Decimal)
                self.assertEqual(shown["version"], 2)
                self.assertEqual(shown["pageName"], page)
                self.assertEqual(sorted(shown["amounts"]), sorted(AMOUNTS))
                for key, number in shown["amounts"].items():
                    self.assertIsInstance(number, Decimal, key)
                    self.assertEqual(number, caption_value(shown["text"][key]), (page, key))
                    self.assertEqual(str(number), shown["text"][key].lstrip("$"), "the caption's digits")

    def test_csv_numbers_and_json_lines_agree_with_the_captions(self):
        sweep = ["sweep", "--grade", "E-1<4..O-10", "--years", "2,8", "--marital", "married"]
        text_rows = list(csv.DictReader(io.StringIO(run(*sweep, "--csv"))))
        number_rows = list(csv.DictReader(io.StringIO(run(*sweep, "--csv", "--numbers"))))
        lines = [json.loads(line) for line in run(*sweep, "--json").splitlines()]
        self.assertEqual(len(text_rows), 56)
        self.assertEqual(len(number_rows), len(text_rows))
        self.assertEqual(len(lines), len(text_rows))
        for text, numbers, line in zip(text_rows, number_rows, lines):
            # The swept values are named and written alike in both.
            self.assertEqual(line["set"], {"grade": text["grade"], "years": text["years"]})
            self.assertEqual(numbers["grade"], text["grade"])
            for key in AMOUNTS:
                # A plain number, as a spreadsheet takes one ("$3176.70" would stay text).
                self.assertRegex(numbers[key], r"^-?[0-9]+\.[0-9]{2}$", key)
                self.assertEqual(Decimal(numbers[key]), caption_value(text[key]), key)
                self.assertEqual(text[key], line["text"][key])
                self.assertEqual(line["amounts"][key], float(numbers[key]))

    def test_every_json_output_names_its_format(self):
        self.assertEqual(json.loads(run("fields", "--json"))["version"], 2)
        for line in run("sweep", "ExemptionsIndex=0..2", "--json").splitlines():
            self.assertEqual(json.loads(line)["version"], 2)


if __name__ == "__main__":
    with tempfile.TemporaryDirectory() as WORK:
        result = unittest.main(argv=sys.argv[:1], exit=False).result
    sys.exit(0 if result.wasSuccessful() else 1)
