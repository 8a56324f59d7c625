#!/usr/bin/env python3
"""Prints the Debian package description made from the AppStream metainfo,
so the two never disagree:

  tools/package_description.py METAINFO.xml

The first line is the summary; then the description's paragraphs, wrapped
to 72 columns and separated by empty lines, and its list items as indented
"*" lines, which Debian shows as they stand.
"""

import sys
import textwrap
import xml.etree.ElementTree as ET

WIDTH = 72


# The metainfo's translations carry xml:lang; the package description is
# the English text.
LANG = "{http://www.w3.org/XML/1998/namespace}lang"


def english(elements):
    return [e for e in elements if LANG not in e.attrib]


def words(element):
    return " ".join("".join(element.itertext()).split())


def description(metainfo):
    component = ET.parse(metainfo).getroot()
    summary = words(component.find("summary"))
    blocks = []
    for part in english(component.find("description")):
        if part.tag == "p":
            blocks.append(textwrap.fill(words(part), WIDTH))
        elif part.tag in ("ul", "ol"):
            items = [textwrap.fill(words(li), WIDTH, initial_indent=" * ", subsequent_indent="   ")
                     for li in english(part.findall("li"))]
            blocks.append("\n".join(items))
    return summary, "\n\n".join(blocks)


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__)
    summary, text = description(argv[1])
    print(summary)
    print(text)


if __name__ == "__main__":
    main(sys.argv)
