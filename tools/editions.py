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
