"""The character set of the course's translated editions, as Unicode.

Code page 850, the Western European code page of the PC, holds the capitals
with accents that Spanish, French and German need (Á, É, Í, Ó, Ú, À, È, Ê,
Ô, Ñ, Ç, Ä, Ö, Ü, ...), which code page 437 lacks. Codes 1 to 31 and 127
show the same glyphs as in code page 437, and 0 and 255 show as blanks.

It has lost the mathematical signs of code page 437 that the course uses, so
five letters that none of the three languages writes (Icelandic and Turkish
ones) give their places to them, as a loaded screen font may.
"""

from cp437 import CP437

# The signs the course needs, in the places of letters it never shows.
MATH_SLOTS = {
    0xD5: "\u221A",  # square root, for dotless i
    0xE7: "\u03C0",  # pi, for thorn
    0xE8: "\u0398",  # capital theta, for capital thorn
    0xEC: "\u221E",  # infinity, for y acute
    0xED: "\u2248",  # almost equal, for capital Y acute
}

_HIGH = list(bytes(range(128, 256)).decode("cp850"))
for _code, _ch in MATH_SLOTS.items():
    _HIGH[_code - 128] = _ch
# The soft hyphen shows as a short dash: a hyphen of its own, so that the
# fonts' hyphen-minus keeps its glyph.
_HIGH[0xF0 - 128] = "\u2010"

CP850 = CP437[:128] + "".join(_HIGH)
assert len(CP850) == 256, len(CP850)
# Every shown code is a character of its own, but for the pilcrow and the
# section sign, which code page 850 repeats at 244 and 245 beside 20 and 21.
DUPLICATES = {"\u00B6": (20, 244), "\u00A7": (21, 245)}
assert len(set(CP850[1:255])) == 254 - len(DUPLICATES)

# Unicode character -> code. A blank maps to 32, never to 0 or 255.
TO_CP850 = {}
for _code, _ch in enumerate(CP850):
    TO_CP850.setdefault(_ch, _code)
TO_CP850[" "] = 32
