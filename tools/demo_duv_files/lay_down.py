#!/usr/bin/env python3
"""Lays the demo's dictionary and list files into a duv_files folder.

    lay_down.py TARGET_FOLDER

The sources beside this script are kept in UTF-8 and in reading order; the
files are written as the designer reads them: fixed columns, code page
1255, CR LF line ends, the texts the host keeps in display order (the
general dictionary's group, table and field titles) reversed.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def rows(name):
    with open(os.path.join(HERE, name), encoding="utf-8") as source:
        for line in source:
            line = line.rstrip("\n")
            if line and not line.startswith("#"):
                yield line.split("\t")


def column(text, width):
    if len(text) > width:
        raise SystemExit("lay_down.py: %r is wider than its %d columns" % (text, width))
    return text.ljust(width)


def visual(text):
    return text[::-1]


def write(folder, name, lines):
    with open(os.path.join(folder, name), "wb") as out:
        for line in lines:
            out.write(line.rstrip(" ").encode("cp1255") + b"\r\n")


def general_dictionary():
    for group, table, table_title, field, field_title, type_code in rows("veltra_dic.tsv"):
        yield (column(visual(group), 20) + column(table, 20) + column(visual(table_title), 20) +
               column(field, 20) + column(visual(field_title), 18) + column(type_code, 5))


def functions():
    for kind, parent, name in rows("func.tsv"):
        yield column(kind, 2) + column(parent, 20) + column(name, 20)


def generators():
    for code, group, name, shown, file_number in rows("duv_names.tsv"):
        yield (column(code, 3) + column(group, 27) + " " + column(name, 23) + "   " + column(shown, 5) +
               "     " + file_number)


def generator_dictionary(number):
    for table, table_title, field, field_title, alias, outer, table_no, parent_no, type_code in \
            rows("duv_file_%s.tsv" % number):
        yield (column(table, 8) + column(table_title, 25) + " " + column(field, 19) + column(field_title, 24) +
               column(visual(alias), 3) + "  " + column(outer, 1) + "    " + column(table_no, 4) + "    " +
               column(visual(parent_no), 4) + " " + column(type_code, 7))


def generator_joins(number):
    for table_no, condition in rows("duv_join_%s.tsv" % number):
        yield column(table_no, 4) + condition


def main():
    if len(sys.argv) != 2:
        raise SystemExit("usage: lay_down.py TARGET_FOLDER")
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    write(folder, "veltra_dic.rec", general_dictionary())
    write(folder, "func.z2u", functions())
    with open(os.path.join(HERE, "excel_func.txt"), encoding="utf-8") as source:
        write(folder, "excel_func.z2u", (line.rstrip("\n") for line in source if line.strip()))
    write(folder, "duv_names.rec", generators())
    for code, group, name, shown, file_number in rows("duv_names.tsv"):
        write(folder, "duv_file_%s.rec" % file_number, generator_dictionary(file_number))
        write(folder, "duv_join_%s.rec" % file_number, generator_joins(file_number))


main()
