#!/usr/bin/env python3
"""Every JSON output of quendril-cli against the schema the package ships for it
(schemas/*.schema.json). A new output is a new row of OUTPUTS: the schema's file, the command,
and whether it prints one document or one document a line.
  test_schemas.py SCHEMA_DIR QUENDRIL_CLI"""
import json
import pathlib
import subprocess
import sys
import tempfile
import unittest

import jsonschema

SCHEMAS = pathlib.Path(sys.argv[1])
CLI = sys.argv[2]
PAGES = ["active", "idt", "adt", "regular", "early", "reserve"]

# (schema file, arguments, "document" | "lines")
OUTPUTS = [("fields.schema.json", ["fields", "--json"], "document")]
for page in PAGES:
    OUTPUTS += [("show.schema.json", ["show", "--json", "--page", page], "document"),
                ("show.schema.json", ["show", "--json", "--page", page, "--net", "--inflation", "--pay-raise"],
                 "document")]
OUTPUTS += [
    ("show.schema.json", ["show", "--json", "--grade", "E-1<4", "--marital", "married", "--set", "SGLICoverage=5"],
     "document"),
    ("sweep-line.schema.json", ["sweep", "--grade", "all", "--json"], "lines"),
    ("sweep-line.schema.json", ["sweep", "--page", "reserve", "--years", "all", "--marital", "married",
                                "--json"], "lines"),
    ("sweep-line.schema.json", ["sweep", "--page", "all", "ExemptionsIndex=0,3", "--json"], "lines"),
]
OUTPUTS += [("explain.schema.json", ["explain", "--json", "--page", page, "--net"], "document") for page in PAGES]


def load_schemas():
    schemas = {}
    for path in sorted(SCHEMAS.glob("*.schema.json")):
        schema = json.loads(path.read_text(encoding="utf-8"))
        jsonschema.Draft202012Validator.check_schema(schema)
        schemas[path.name] = schema
    return schemas


def validator(schemas, name):
    store = {s["$id"]: s for s in schemas.values()}
    resolver = jsonschema.RefResolver.from_schema(schemas[name], store=store)
    return jsonschema.Draft202012Validator(schemas[name], resolver=resolver)


class Schemas(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.schemas = load_schemas()

    def test_every_output_validates(self):
        for schema, args, layout in OUTPUTS:
            with self.subTest(" ".join(args)):
                r = subprocess.run([CLI, *args], capture_output=True, text=True, cwd=WORK, check=False)
                self.assertEqual(r.returncode, 0, r.stderr)
                self.assertTrue(r.stdout, r.stderr)
                documents = r.stdout.splitlines() if layout == "lines" else [r.stdout]
                check = validator(self.schemas, schema)
                for text in documents:
                    errors = [f"{list(e.absolute_path)}: {e.message}" for e in check.iter_errors(json.loads(text))]
                    self.assertEqual(errors, [], text[:200])

    def test_a_changed_output_does_not_validate(self):
        # The schemas are strict enough to see a key that goes, a key that comes and a type
        # that changes.
        shown = json.loads(subprocess.run([CLI, "show", "--json"], capture_output=True, text=True, cwd=WORK,
                                          check=True).stdout)
        fields = json.loads(subprocess.run([CLI, "fields", "--json"], capture_output=True, text=True, cwd=WORK,
                                           check=True).stdout)
        no_name = dict(shown)
        del no_name["pageName"]
        extra = dict(shown, colour="red")
        old_version = dict(shown, version=1)
        grade = next(f for f in fields["fields"] if f["name"] == "PayGradeIndex")
        text_default = {"version": fields["version"], "fields": [dict(grade, default=str(grade["default"]))]}
        for schema, document in [("show.schema.json", no_name), ("show.schema.json", extra),
                                 ("show.schema.json", old_version), ("sweep-line.schema.json", shown),
                                 ("fields.schema.json", text_default)]:
            with self.subTest(schema):
                self.assertFalse(validator(self.schemas, schema).is_valid(document))

    def test_list_fields_give_their_items(self):
        fields = {f["name"]: f for f in json.loads(subprocess.run(
            [CLI, "fields", "--json"], capture_output=True, text=True, cwd=WORK, check=True).stdout)["fields"]}
        grade = fields["PayGradeIndex"]
        self.assertEqual(grade["items"][:2], ["E-1<4", "E-1>4"])
        self.assertEqual(grade["items"][grade["default"]], "E-7")
        self.assertNotIn("items", fields["SGLICoverage"])


if __name__ == "__main__":
    with tempfile.TemporaryDirectory() as WORK:
        result = unittest.main(argv=sys.argv[:1], exit=False).result
    sys.exit(0 if result.wasSuccessful() else 1)
