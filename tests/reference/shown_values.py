#!/usr/bin/env python3
"""Reference values for the practices of lessons E and G, computed exactly
(fractions) or to 60 digits (decimal) from the typed decimal texts, and
written as the course must show them: the default number format and the "#"
picture formats, correctly rounded. A value lying on a rounding tie may be
shown either way, so such a field lists both texts.

Writes C++ table rows for the tests:

    python3 tests/reference/shown_values.py pythagorean > tests/lessons/pythagorean_reference.inc
    python3 tests/reference/shown_values.py circle > tests/lesson_routines/circle_practice_reference.inc
"""

import random
import sys
from decimal import Decimal, getcontext, ROUND_HALF_EVEN
from fractions import Fraction

getcontext().prec = 60
# Within this of a rounding tie a true value counts as lying on it: only
# values that are exactly on one (0.0005, 4787.8025) come so near.
TIE_TOLERANCE = Fraction(1, 10**45)


def exact(text):
    """The typed decimal as a fraction (plain decimals and E exponents)."""
    t = text.replace(" ", "").upper().replace("D", "E")
    mantissa, _, exponent = t.partition("E")
    value = Fraction(Decimal(mantissa))
    return value * Fraction(10) ** int(exponent or 0)


# ----- pi, sine and cosine to 60 digits (the decimal module's recipes)

def pi():
    getcontext().prec += 2
    three = Decimal(3)
    lasts, t, s, n, na, d, da = 0, three, 3, 1, 0, 0, 24
    while s != lasts:
        lasts = s
        n, na = n + na, na + 8
        d, da = d + da, da + 32
        t = (t * n) / d
        s += t
    getcontext().prec -= 2
    return +s


def series(x, start):
    """sin (start 1) or cos (start 0) of x by its Taylor series."""
    getcontext().prec += 4
    term = x if start == 1 else Decimal(1)
    total, i, lasts = term, start, None
    while total != lasts:
        lasts = total
        i += 2
        term *= -x * x / ((i - 1) * i)
        total += term
    getcontext().prec -= 4
    return +total


PI = pi()


def sin_cos_degrees(angle):
    """sin and cos of an exact angle in degrees, as fractions of 60 digits."""
    # Reduce exactly to the reference angle in [0, 90] and the signs.
    a = angle % 360
    q = int(a // 90)
    r = a - 90 * q
    x = Decimal(r.numerator) / Decimal(r.denominator) * PI / 180
    s, c = series(x, 1), series(x, 0)
    s, c = Fraction(s), Fraction(c)
    return [(s, c), (c, -s), (-s, -c), (-c, s)][q]


# ----- the number formats, from an exact value

def rounded(v, decimals):
    """|v| rounded to `decimals` places: one or two candidate fractions."""
    a = abs(v)
    unit = Fraction(1, 10**decimals)
    low = (a / unit).__floor__() * unit
    rest = a - low
    half = unit / 2
    if abs(rest - half) <= TIE_TOLERANCE:
        return [low, low + unit]
    return [low + unit] if rest > half else [low]


def picture_text(v, picture, negative, r):
    before = picture.index(".") if "." in picture else len(picture)
    decimals = len(picture) - before - 1 if "." in picture else 0
    scaled = r * 10**decimals
    n = scaled.numerator // scaled.denominator
    s = str(n).rjust(decimals + 1, "0")
    int_digits, frac_digits = s[: len(s) - decimals], s[len(s) - decimals :]
    int_digits = int_digits.lstrip("0")
    sign = "-" if negative else ""
    tail = "." + frac_digits if decimals else ""
    if len(int_digits) + len(sign) > before:
        return "%" + sign + int_digits + tail
    if not int_digits and len(int_digits) + len(sign) < before:
        int_digits = "0"
    head = sign + int_digits
    return " " * (before - len(head)) + head + tail


def picture(v, pic):
    """The texts a value may be shown as in a picture format."""
    decimals = len(pic) - pic.index(".") - 1
    return [picture_text(v, pic, v < 0, r) for r in rounded(v, decimals)]


def default_text(v):
    """The texts a value may be shown as in the default number format."""
    if v == 0:
        return [" 0 "]
    a = abs(v)
    # The power of ten of the first significant digit.
    e = len(str(a.numerator // a.denominator)) - 1 if a >= 1 else None
    if e is None:
        e, t = 0, a
        while t < 1:
            t *= 10
            e -= 1
    out = []
    for r in rounded(a / Fraction(10) ** (e - 6), 0):
        digits = str(r.numerator // r.denominator)
        exponent = e
        if len(digits) > 7:  # rounded up to the next power of ten
            digits, exponent = digits[:7], e + 1
        digits = digits.rstrip("0")
        if exponent >= 7 or exponent < -7:
            body = digits[0] + ("." + digits[1:] if len(digits) > 1 else "")
            body += "E" + ("-" if exponent < 0 else "+") + str(abs(exponent)).rjust(2, "0")
        elif exponent >= 0:
            whole = exponent + 1
            body = digits + "0" * (whole - len(digits)) if len(digits) <= whole else digits[:whole] + "." + digits[whole:]
        else:
            body = "." + "0" * (-exponent - 1) + digits
        out.append(("-" if v < 0 else " ") + body + " ")
    return out


def exponent_texts(v, count):
    """v in exponent form with at most `count` significant digits."""
    a = abs(v)
    e = 0
    while a >= 10 ** (e + 1):
        e += 1
    while a < Fraction(10) ** e:
        e -= 1
    out = []
    for r in rounded(a / Fraction(10) ** (e - count + 1), 0):
        digits = str(r.numerator // r.denominator)
        exponent = e
        if len(digits) > count:
            digits, exponent = digits[:count], e + 1
        digits = digits.rstrip("0") or "0"
        body = digits[0] + ("." + digits[1:] if len(digits) > 1 else "")
        body += "E" + ("-" if exponent < 0 else "+") + str(abs(exponent)).rjust(2, "0")
        out.append(("-" if v < 0 else "") + body)
    return out


def picture_within(v, pic, room):
    """A picture format that falls back to the exponent form past `room` characters."""
    texts = picture(v, pic)
    if all(len(t) <= room for t in texts):
        return texts
    for count in range(7, 0, -1):
        texts = exponent_texts(v, count)
        if all(len(t) <= room for t in texts) or count == 1:
            break
    width = min(len(pic), room)
    return [t.rjust(width) for t in texts]


# ----- a C++ table row

def cpp_string(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'


def field(row, column, prefix, texts, suffix=""):
    texts = [prefix + t + suffix for t in texts]
    alternative = texts[1] if len(texts) > 1 and texts[1] != texts[0] else ""
    return "{%d, %d, %s, %s}" % (row, column, cpp_string(texts[0]), cpp_string(alternative))


# ----- lesson E

PRACTICES = {"c": ("a", "b", False), "a": ("c", "b", True), "b": ("c", "a", True)}


def pythagorean_row(practice, first, second):
    f, s = exact(first), exact(second)
    squares = f * f - s * s if PRACTICES[practice][2] else f * f + s * s
    # Exact where the root is a terminating decimal (25 gives 5), else 60 digits.
    root = Fraction((Decimal(squares.numerator) / Decimal(squares.denominator)).sqrt())
    fields = [
        field(11, 0, "", default_text(f)),
        field(11, 1, "", default_text(s)),
        field(11, 2, "", default_text(squares)),
        field(15, 58 if practice == "c" else 61, "", picture(root, "###.###")),
    ]
    return "{'%s', %s, %s, {%s}}," % (practice, cpp_string(first), cpp_string(second), ", ".join(fields))


def pythagorean_cases(rng):
    cases = [
        ("c", "3", "4"), ("c", "500", "500"), ("b", "10", "6"), ("a", "5", "3"),
        ("a", "271.95", "263"), ("a", "3E-23", "2E-23"), ("c", ".0003", ".0004"),
        ("a", "500", "499.99"), ("b", "500", ".001"), ("c", ".001", ".001"), ("a", ".00002", ".00001"),
        ("c", "1E-45", "1E-45"), ("b", "2E-20", "1E-20"), ("c", "499.99", "499.98"),
    ]

    def side_text(limit):
        kind = rng.randrange(4)
        if kind == 0:
            return str(rng.randint(1, int(limit)))
        if kind == 1:
            return ("%.2f" % rng.uniform(0.01, limit))[:6]
        if kind == 2:
            return ("%.4f" % rng.uniform(0.0001, min(limit, 9.9)))[:6]
        return "%dE-%d" % (rng.randint(1, 9), rng.randint(1, 30))

    while len(cases) < 60:
        practice = rng.choice("cab")
        first = side_text(500)
        second = side_text(500)
        if PRACTICES[practice][2]:
            if not exact(second) < exact(first):
                continue
        if exact(first) > 500 or exact(second) > 500 or exact(first) <= 0 or exact(second) <= 0:
            continue
        cases.append((practice, first, second))
    return cases


# ----- lesson G

def reduce_angle(v):
    """Beyond a turn either way: rounded, a half to even, and the remainder
    of 360 with the sign of the angle; within a turn: as typed."""
    if v > 360 or v < -360:
        n = int((Decimal(v.numerator) / Decimal(v.denominator)).to_integral_value(rounding=ROUND_HALF_EVEN))
        r = abs(n) % 360
        return Fraction(r if n > 0 else -r)
    return v


QUADRANTS = {  # (clockwise, low, high): quadrant, text
    (False, 0, 90): (1, "I with CCW rotation."), (True, 0, 90): (4, "IV with CW rotation."),
    (False, 90, 180): (2, "II with CCW rotation."), (True, 90, 180): (3, "III with CW rotation."),
    (False, 180, 270): (3, "III with CCW rotation."), (True, 180, 270): (2, "II with CW rotation."),
    (False, 270, 360): (4, "IV with CCW rotation."), (True, 270, 360): (1, "I with CW rotation."),
}

DEGREE = "°"


def circle_row(angle_text, side, length_text):
    value = exact(angle_text)
    angle = reduce_angle(value)
    w = abs(angle)
    low = int(w // 90) * 90
    quadrant, quadrant_text = QUADRANTS[(angle < 0, low, low + 90)]
    ccw = angle % 360
    ref = {1: ccw, 2: 180 - ccw, 3: ccw - 180, 4: 360 - ccw}[quadrant]
    sin, cos = sin_cos_degrees(angle)
    tan = sin / cos
    length = abs(exact(length_text))
    if side == "a":
        f, c, a, b = sin, length / sin, length, length * abs(cos) / abs(sin)
    elif side == "b":
        f, a, b = tan, tan * length, length
        c = length / abs(cos)
    else:
        f, b, a, c = cos, cos * length, length * abs(sin), length
    shown_a = abs(a) if quadrant in (1, 2) else -abs(a)
    shown_b = abs(b) if quadrant in (1, 4) else -abs(b)

    fields = [field(9, 10, "Side  %s =" % side, default_text(length))]
    typed = default_text(value)[0]
    if side == "a":
        find = " Use a calculator or Table to find  sin " + angle_text + DEGREE + " = "
        fields.append(field(14, 14, find, picture(sin, "#.###")))
        fields.append(field(18, 55, "", picture_within(abs(length / sin), "######.###", 14)))
    elif side == "b":
        find = " Use a calculator or Table to find  tan " + typed + DEGREE + " = "
        fields.append(field(14, 14, find, picture(tan, "##.###")))
        fields.append(field(18, 14, " And the formula     a = tan A x ADJ    =    ", default_text(shown_a)))
    else:
        find = " Use a calculator or Table to find cos " + typed + DEGREE + " = "
        fields.append(field(14, 14, find, picture(cos, "#.###")))
        fields.append(field(18, 55, "", picture_within(b, "######.###", 14)))
    fields += [
        field(15, 58, "Ref Ang = ", default_text(ref), DEGREE),
        field(17, 58, "Angle B = ", default_text(90 - ref), DEGREE),
        field(15, 42, "", picture_within(shown_a, "######.###", 15)),
        field(17, 42, "", picture_within(shown_b, "######.###", 15)),
        field(19, 42, "", picture_within(abs(c), "######.###", 15)),
        field(15, 19, "", picture(sin, "##.###")),
        field(17, 19, "", picture(cos, "##.###")),
        field(19, 19, "", picture(tan, "##.###")),
        field(21, 47, "", [quadrant_text + " "]),
    ]
    return "{%s, '%s', %s, {%s}}," % (cpp_string(angle_text), side, cpp_string(length_text), ", ".join(fields))


def circle_cases(rng):
    cases = [
        # The Parts' own examples.
        ("30", "a", "10"), ("-30", "c", "10"), ("150", "b", "10"), ("225", "a", "10"), ("-200", "c", "10"),
        # Where single precision went wrong.
        ("0.014", "c", "1000"), ("0.001", "c", "1000"), ("89.999", "b", "10"), ("359.99", "a", "10"),
        ("135", "b", "10"), ("225", "b", "10"), ("1E-6", "a", "1"), ("1E-6", "c", "1000"),
        # A hair from a right angle, where the reduction must not round.
        ("179.99", "a", "1000"), ("89.999", "b", "1000"), ("90.001", "b", "1000"), ("269.99", "b", "1000"),
        ("270.01", "c", "1000"), ("-89.99", "b", "1000"), ("-90.01", "a", "1000"), ("-179.9", "a", "1000"),
        ("-359.9", "b", "1000"), ("359.99", "c", ".001"), ("-0.001", "a", "1000"), ("500", "c", "1000"),
        ("180.01", "c", "1000"), ("0.001", "a", "1000"), ("1E-30", "b", "1000"),
        # Reduced in double precision instead of from the typed digits, these
        # come out one in the last place wrong.
        ("179.99", "a", "995"), ("180.01", "a", "641"), ("269.99", "b", "903"), ("270.01", "b", "541.8"),
        ("359.99", "a", "852.99"), ("90.001", "b", "775.22"), ("90.001", "b", "707"),
        # And these with side a found as the square root of c² - b².
        ("1E-4", "c", "859.44"), ("2E-4", "c", "716.2"), ("3E-5", "c", "954.8"),
        ("-500", "b", "1000"), ("360.6", "a", "1000"), ("30", "c", ".001"), ("45", "b", ".001"),
    ]
    near = [0, 90, 180, 270, 360]
    while len(cases) < 110:
        kind = rng.randrange(4)
        if kind == 0:  # anywhere within a turn, either way
            a = rng.uniform(-360, 360)
            text = ("%.2f" % a)[:6]
        elif kind == 1:  # close to a quadrantal angle
            a = rng.choice(near) + rng.choice([-1, 1]) * rng.choice([0.001, 0.01, 0.1, 0.002, 0.05])
            if rng.random() < 0.5:
                a = -a
            text = ("%.3f" % a)
            text = text.rstrip("0").rstrip(".") if "." in text else text
            if len(text) > 6:
                text = text[:6]
        elif kind == 2:  # beyond a turn, up to the limits
            text = str(rng.choice([-1, 1]) * rng.randint(361, 500))
        else:
            # Small angles in exponent form, down to where a side given as a
            # still solves to fewer digits than a double holds (1E-6).
            text = "%dE-%d" % (rng.randint(1, 9), rng.randint(1, 6))
            if rng.random() < 0.5:
                text = "-" + text
        v = exact(text)
        if v == 0 or abs(v) > 500:
            continue
        if reduce_angle(v) % 90 == 0:
            continue
        length = rng.choice(["1000", "0.001", "1", "999.99", "%.2f" % rng.uniform(0.01, 1000), "%d" % rng.randint(1, 1000),
                             "%.3f" % rng.uniform(0.001, 9.999)])[:6]
        if exact(length) == 0 or exact(length) > 1000:
            continue
        cases.append((text, rng.choice("abc"), length))
    return cases


def main():
    which = sys.argv[1] if len(sys.argv) > 1 else ""
    rng = random.Random(13)
    command = "python3 tests/reference/shown_values.py " + which
    print("// Generated by: " + command)
    print("// The texts the course must show, from an exact reference; do not edit.")
    # Every text must be one the entries accept: at most 6 characters.
    if which == "pythagorean":
        for case in pythagorean_cases(rng):
            assert all(len(t) <= 6 for t in case[1:]), case
            print(pythagorean_row(*case))
    elif which == "circle":
        for case in circle_cases(rng):
            assert len(case[0]) <= 6 and len(case[2]) <= 6, case
            print(circle_row(*case))
    else:
        sys.exit("usage: shown_values.py pythagorean|circle")


if __name__ == "__main__":
    main()
