#!/usr/bin/env python3
"""Validates a JSON file against the JSON schema published in a Markdown page.

Usage: check_json_schema.py PAGE.md DATA.json

The schema is the page's fenced ```json block that declares "$schema".
Prints every violation, with where it is in the data, and exits 1 if any.
"""
import json
import re
import sys

import jsonschema


def schema_of(page):
    for block in re.findall(r"```json\n(.*?)```", page, re.S):
        if '"$schema"' in block:
            return json.loads(block)
    sys.exit("no ```json block with \"$schema\" in the page")


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        schema = schema_of(f.read())
    with open(sys.argv[2], encoding="utf-8") as f:
        data = json.load(f)
    validator_class = jsonschema.validators.validator_for(schema)
    validator_class.check_schema(schema)
    errors = sorted(validator_class(schema).iter_errors(data), key=lambda e: list(e.path))
    for error in errors:
        print("/".join(str(p) for p in error.path) or "(top)", ":", error.message)
    sys.exit(1 if errors else 0)


if __name__ == "__main__":
    main()
