"""The course's editions: the language of each, the screen's code page it is
shown in, and the caption its text pages end with.

The English edition is the course as it was first written, in code page 437;
the translated ones use code page 850 for their capitals with accents.
"""

EDITIONS = {
    "en": {"code_page": "437", "caption": "Press Any Key", "name": "English"},
    "es": {"code_page": "850", "caption": "Pulse una tecla", "name": "Spanish"},
    "fr": {"code_page": "850", "caption": "Appuyez sur une touche", "name": "French"},
    "de": {"code_page": "850", "caption": "Weiter mit einer Taste", "name": "German"},
}

ENGLISH = "en"


def code_page_of(edition):
    return EDITIONS[edition]["code_page"]

# The translated editions, in the order the program keeps their texts.
TRANSLATIONS = tuple(e for e in EDITIONS if e != ENGLISH)


def split_editions(args):
    """A build tool's sources: the English ones, then --edition LANG and that
    edition's, as (English sources, {edition: sources}), each sorted.
    Raises ValueError for an --edition without a translated edition."""
    english, editions = [], {}
    current = english
    i = 0
    while i < len(args):
        if args[i] == "--edition":
            if i + 1 >= len(args) or args[i + 1] not in TRANSLATIONS:
                raise ValueError(f"--edition needs one of {', '.join(TRANSLATIONS)}")
            current = editions.setdefault(args[i + 1], [])
            i += 2
            continue
        current.append(args[i])
        i += 1
    return sorted(english), {e: sorted(s) for e, s in editions.items()}


def c_string(s):
    """A C++ string literal of the UTF-8 bytes of s."""
    out = []
    for b in s.encode("utf-8"):
        if b in (0x22, 0x5C):
            out.append("\\" + chr(b))
        elif 0x20 <= b < 0x7F:
            out.append(chr(b))
        else:
            out.append(f"\\{b:03o}")
    return '"' + "".join(out) + '"'

