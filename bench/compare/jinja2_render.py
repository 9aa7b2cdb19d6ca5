#!/usr/bin/env python3
"""Jinja2's side of the engine comparison: the workload's template written in
Jinja2, compiled once, rendered per table; best of five renders of the whole
workload, checked against expected.txt first.

Usage: jinja2_render.py WORKLOAD_DIR   prints "jinja2<TAB>SECONDS"
"""
import json
import sys
import time

import jinja2

TEMPLATE = (
    "class {{ name }} {\r\n"
    "{% for c in columns %}   {{ c.decl }} {{ c.name }};{% if c.pk %} // key{% endif %}\r\n{% endfor %}"
    "   // columns: {% for c in columns %}{{ c.name }}{{ c.sep }}{% endfor %}\r\n"
    "}\r\n"
)


def declaration(field):
    kind = field["StringType"]
    if kind in ("varchar", "nvarchar"):
        return "%s(%d)" % (kind, field["DefinedSize"])
    if kind == "decimal":
        return "%s(%d,%d)" % (kind, field["Precision"], field["NumericScale"])
    return kind


def tables(schema):
    result = []
    for table in schema["Tables"]:
        fields = table["Fields"]
        columns = [{"decl": declaration(f), "name": f["Name"], "pk": f["IsPK"],
                    "sep": ", " if i + 1 < len(fields) else ""} for i, f in enumerate(fields)]
        result.append({"name": table["Name"], "columns": columns})
    return result


def main():
    workload = sys.argv[1]
    with open(workload + "/schema.json", encoding="utf-8") as f:
        data = tables(json.load(f))
    with open(workload + "/expected.txt", "rb") as f:
        expected = f.read().decode("utf-8")
    template = jinja2.Environment(autoescape=False, keep_trailing_newline=True, newline_sequence="\r\n").from_string(TEMPLATE)

    def render():
        return "".join(template.render(t) for t in data)

    if render() != expected:
        print("jinja2: output differs from expected.txt", file=sys.stderr)
        return 1
    best = float("inf")
    for _ in range(5):
        start = time.perf_counter()
        render()
        best = min(best, time.perf_counter() - start)
    print("jinja2\t%.6f" % best)
    return 0


if __name__ == "__main__":
    sys.exit(main())
