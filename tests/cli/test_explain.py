#!/usr/bin/env python3
"""quendril-cli explain: the worked examples of the help checked step by step against the
explanations, the JSON against its schema on every page, the text within 80 columns and the
same as the JSON, and the amounts named by control or caption.

Usage: test_explain.py SCHEMA (QUENDRIL_CLI names the program)."""
import json
import os
import subprocess
import sys
import tempfile
import unittest

import jsonschema

CLI = os.environ.get("QUENDRIL_CLI", "quendril-cli")
SCHEMA = None
WORK = None
PAGES = ["active", "idt", "adt", "regular", "early", "reserve"]

# The help's worked examples, each figure worked by hand: (example, entries, amount, step key,
# value the step holds). A figure held as a single shows its binary value.
EXAMPLES = [
    ("E-7 basic pay", [], "lbl_BasicPay", "basic_pay_table_cell", "1959.60"),
    ("E-7 BAS", [], "lbl_BAS", "bas_rate", "7.15"),
    ("E-7 BAS", [], "lbl_BAS", "bas_days", "30"),
    ("E-7 BAS", [], "lbl_BAS", "bas_text", "214.50"),
    ("E-7 FITW", [], "lbl_FITW", "wage_base", "1960"),
    ("E-7 FITW", [], "lbl_FITW", "withholding_allowance", "212.5"),
    ("E-7 FITW", [], "lbl_FITW", "wage_less_allowance", "1747.50"),
    ("E-7 FITW", [], "lbl_FITW", "withholding_table_row", "2"),
    ("E-7 FITW", [], "lbl_FITW", "withholding", "229.28"),
    ("E-7 FICA", [], "lbl_FICA", "fica", "149.91"),
    ("E-7 Annual", [], "pnl_ofPays2", "annual", "30589.20"),
    ("tax adjustment", ["--set", "TaxAdjustmentFlag=1"], "lbl_FITW", "wage_base", "1959.59997558594"),
    ("tax adjustment", ["--set", "TaxAdjustmentFlag=1"], "lbl_FITW", "wage_less_allowance", "1747.10"),
    ("tax adjustment", ["--set", "TaxAdjustmentFlag=1"], "lbl_FITW", "withholding", "229.22"),
    ("pay raise", ["--pay-raise"], "lbl_BasicPay", "raised_daily_rate", "66.63"),
    ("pay raise", ["--pay-raise"], "lbl_BasicPay", "basic_pay", "1998.90"),
    ("pay raise", ["--pay-raise"], "lbl_BAQ", "raised_daily_rate", "12.75"),
    ("pay raise", ["--pay-raise"], "lbl_BAQ", "baq", "382.50"),
    ("pay raise", ["--pay-raise"], "lbl_BAS", "raised_bas_rate", "7.29"),
    ("pay raise", ["--pay-raise"], "lbl_BAS", "bas_text", "218.70"),
    ("pay raise, officer", ["--grade", "O-1", "--pay-raise"], "lbl_BAS", "bas_text", "152.66"),
    ("hazardous duty pay", ["--exemptions", "2", "--set", "AddlPayItems[4]=110.00"], "lbl_AddlPays", "total",
     "110.00"),
    ("hazardous duty pay", ["--exemptions", "2", "--set", "AddlPayItems[4]=110.00"], "lbl_FITW", "wage_base",
     "2070"),
    ("hazardous duty pay", ["--exemptions", "2", "--set", "AddlPayItems[4]=110.00"], "lbl_FITW", "withholding",
     "213.90"),
    ("IDT E-5", ["--page", "idt", "--grade", "E-5", "--years", "4", "--marital", "married", "--exemptions", "2"],
     "pnl_ofPays1", "periods", "4"),
    ("IDT E-5", ["--page", "idt", "--grade", "E-5", "--years", "4", "--marital", "married", "--exemptions", "2"],
     "pnl_ofPays1", "month", "184.12"),
    ("IDT E-5", ["--page", "idt", "--grade", "E-5", "--years", "4", "--marital", "married", "--exemptions", "2"],
     "lbl_FITW", "withholding", "9.99"),
    ("IDT E-5", ["--page", "idt", "--grade", "E-5", "--years", "4", "--marital", "married", "--exemptions", "2"],
     "lbl_FICA", "fica", "14.09"),
    ("IDT E-5", ["--page", "idt", "--grade", "E-5", "--years", "4", "--marital", "married", "--exemptions", "2"],
     "pnl_ofPays3", "annual", "3163.26"),
    ("ADT E-5", ["--page", "adt", "--grade", "E-5", "--years", "4", "--exemptions", "2"], "pnl_ofPays1",
     "average_month_drill_pay", "184.12"),
    ("ADT E-5", ["--page", "adt", "--grade", "E-5", "--years", "4", "--exemptions", "2"], "pnl_ofPays1",
     "year_drill_pay", "2209.44"),
    ("ADT E-5", ["--page", "adt", "--grade", "E-5", "--years", "4", "--exemptions", "2"], "lbl_FITW",
     "withholding", "72.60"),
    ("regular retirement", ["--page", "regular", "--exemptions", "2"], "pnl_ofPays1", "service_years", "20"),
    ("regular retirement", ["--page", "regular", "--exemptions", "2"], "pnl_ofPays1", "retirement_multiplier",
     "0.5"),
    ("regular retirement", ["--page", "regular", "--exemptions", "2"], "pnl_ofPays1", "retired_pay", "1130"),
    ("regular retirement", ["--page", "regular", "--exemptions", "2"], "lbl_FITW", "retired_pay.retired_pay",
     "1130"),
    ("regular retirement", ["--page", "regular", "--exemptions", "2"], "lbl_FITW", "wage_per_period", "705"),
    ("regular retirement", ["--page", "regular", "--exemptions", "2"], "lbl_FITW", "withholding", "72.90"),
    ("inflation", ["--page", "regular", "--inflation"], "pnl_ofPays1", "month_in_todays_dollars", "693.72"),
    ("inflation", ["--page", "regular", "--inflation"], "pnl_ofPays2", "annual_in_todays_dollars", "8324.67"),
    ("early retirement", ["--page", "early", "--months", "6", "--exemptions", "2"], "pnl_ofPays1",
     "service_years", "15.5"),
    ("early retirement", ["--page", "early", "--months", "6", "--exemptions", "2"], "pnl_ofPays1", "retired_pay",
     "781"),
    ("early retirement", ["--page", "early", "--months", "6", "--exemptions", "2"], "lbl_FITW", "withholding",
     "20.55"),
    ("reserve points", ["--page", "reserve", "--years", "12", "--months", "10"], "pnl_ofPays1", "total_points",
     "2180"),
    ("reserve points", ["--page", "reserve", "--years", "12", "--months", "10"], "pnl_ofPays1",
     "creditable_years", "6.06"),
    ("reserve points", ["--page", "reserve", "--years", "12", "--months", "10"], "pnl_ofPays1", "month",
     "365.60"),
    ("reserve points, 7200", ["--page", "reserve", "--years", "12", "--months", "10", "--set",
                              "CurrentPoints=6480"], "pnl_ofPays1", "creditable_years", "20"),
    ("reserve points, 7200", ["--page", "reserve", "--years", "12", "--months", "10", "--set",
                              "CurrentPoints=6480"], "pnl_ofPays1", "month", "1206.60"),
    ("SBP", ["--page", "regular", "--exemptions", "2", "--set", "SBPEnrolledFlag=1", "--set", "SBPBaseAmount=1130",
             "--set", "SBPPremiumAmount=73.45"], "edt_SBPPremium", "panel.premium_text", "$73.45"),
    ("SBP", ["--page", "regular", "--exemptions", "2", "--set", "SBPEnrolledFlag=1", "--set", "SBPBaseAmount=1130",
             "--set", "SBPPremiumAmount=73.45"], "pnl_ofPays1", "month", "1056.55"),
    ("SBP", ["--page", "regular", "--exemptions", "2", "--set", "SBPEnrolledFlag=1", "--set", "SBPBaseAmount=1130",
             "--set", "SBPPremiumAmount=73.45"], "lbl_FITW", "withholding", "61.88"),
]


def run(*args, status=0):
    r = subprocess.run([CLI, *args], capture_output=True, text=True, cwd=WORK, check=False)
    if r.returncode != status:
        raise AssertionError(f"{args}: status {r.returncode}: {r.stderr}")
    return r


def explain_json(*args):
    return json.loads(run("explain", *args, "--json").stdout)


class Explain(unittest.TestCase):
    def test_worked_examples_step_by_step(self):
        cache = {}
        for name, entries, amount, key, value in EXAMPLES:
            with self.subTest(example=name, amount=amount, key=key):
                if tuple(entries) not in cache:
                    cache[tuple(entries)] = explain_json(*entries)
                found = [e for e in cache[tuple(entries)]["explanations"] if e["amount"] == amount]
                self.assertEqual(len(found), 1)
                steps = {s["key"]: s["value"] for s in found[0]["steps"]}
                self.assertEqual(steps.get(key), value, found[0]["steps"])

    def test_every_page_validates_and_ends_at_the_captions_show_gives(self):
        with open(SCHEMA, encoding="utf-8") as f:
            schema = json.load(f)
        jsonschema.Draft7Validator.check_schema(schema)
        for page in PAGES:
            for switches in [[], ["--net"], ["--inflation"], ["--net", "--inflation", "--pay-raise"]]:
                with self.subTest(page=page, switches=switches):
                    out = explain_json("--page", page, *switches)
                    jsonschema.validate(out, schema)
                    shown = json.loads(run("show", "--json", "--page", page, *switches).stdout)
                    visible = [k for k in shown["amounts"] if shown["visible"][k]]
                    self.assertEqual(sorted(e["amount"] for e in out["explanations"]), sorted(visible))
                    for e in out["explanations"]:
                        self.assertEqual(e["caption"], shown["text"][e["amount"]], e["amount"])
                        self.assertEqual(e["steps"][-1], {"key": "caption", "text": "The caption shown",
                                                          "value": e["caption"], "held": "text"})

    def test_text_is_one_block_an_amount_within_80_columns(self):
        for page in PAGES:
            with self.subTest(page=page):
                text = run("explain", "--page", page, "--net").stdout
                data = explain_json("--page", page, "--net")
                blocks = text.split("\n\n")
                self.assertEqual(len(blocks), len(data["explanations"]))
                for block, e in zip(blocks, data["explanations"]):
                    self.assertTrue(block.startswith(f"{e['name']} ({e['amount']}): {e['caption']}\n"), block)
                    self.assertTrue(block.rstrip("\n").endswith(f"The caption shown: {e['caption']}"), block)
                for line in text.splitlines():
                    self.assertLessEqual(len(line), 80, line)

    def test_amounts_named_by_control_or_caption(self):
        whole = run("explain").stdout.split("\n\n")
        fitw = next(b for b in whole if b.startswith("FITW Taxes (lbl_FITW)"))
        self.assertEqual(run("explain", "lbl_FITW").stdout.rstrip("\n"), fitw.rstrip("\n"))
        self.assertEqual(run("explain", "fitw taxes").stdout.rstrip("\n"), fitw.rstrip("\n"))
        both = explain_json("pnl_ofPays1", "FICA Taxes")
        self.assertEqual([e["amount"] for e in both["explanations"]], ["pnl_ofPays1", "lbl_FICA"])
        r = run("explain", "--page", "regular", "lbl_BAS", status=2)
        self.assertEqual(r.stdout, "")
        self.assertIn("lbl_BAS is not shown on the Regular Retirement page", r.stderr)
        r = run("explain", "FITW Taxs", status=2)
        self.assertIn("did you mean 'FITW Taxes'?", r.stderr)
        r = run("explain", "--jsn", status=2)
        self.assertIn("did you mean '--json'?", r.stderr)


if __name__ == "__main__":
    SCHEMA = sys.argv[1]
    with tempfile.TemporaryDirectory() as WORK:
        result = unittest.main(argv=sys.argv[:1], exit=False).result
    sys.exit(0 if result.wasSuccessful() else 1)
