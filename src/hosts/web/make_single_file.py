"""Writes the course as one HTML file that opens from a disk, with no server:
the page's document with its styles, icon, scripts and program inside.

usage: make_single_file.py INDEX_HTML OUT_HTML

Files are read beside INDEX_HTML (the built web folder). In the document:
- <link rel="stylesheet" href> becomes a <style>, <link rel="icon" href> a
  data: address; <link rel="manifest"> goes (a file is not installed).
- Elements marked data-folder-only go: they need the folder beside them.
- <script src> (classic) becomes an inline script, run where it stands or,
  when deferred, by an inline module in its place; for the program's loader
  (trigcourse.js) the .wasm comes along deflated, in base64, as
  Module.wasmDeflated: the file itself travels gzipped, and gzip makes
  little of base64 over bytes it could have packed (a third more than the
  bytes deflated first).
- <script type="module" src> becomes one inline module: the entry and every
  module it imports by a relative path, each in a scope of its own, in the
  order the imports need. Browsers refuse modules from file:// addresses.
  Imports and exports take the common static forms (named, namespace,
  default, side effect; export of a declaration or of a list); anything
  else stops the build with a message naming the file and the line.
"""

import base64
import json
import mimetypes
import os
import re
import sys
import zlib


class BuildError(Exception):
    pass


def read(path, mode="r"):
    try:
        with open(path, mode, **({} if "b" in mode else {"encoding": "utf-8"})) as f:
            return f.read()
    except OSError as e:
        raise BuildError(f"{path}: {e.strerror}") from None


def attribute(tag, name):
    m = re.search(r'\s%s(?:\s*=\s*(?:"([^"]*)"|\'([^\']*)\'|([^\s>]+)))?' % re.escape(name), tag)
    if not m:
        return None
    return next((g for g in m.groups() if g is not None), "")


def line_of(text, pos):
    return text.count("\n", 0, pos) + 1


def script_safe(text, where):
    """Text that may stand between <script> and </script> as it is."""
    for bad in ("</script", "<!--"):
        m = re.search(re.escape(bad), text, re.IGNORECASE)
        if m:
            raise BuildError(f"{where}:{line_of(text, m.start())}: '{bad}' cannot stand inside an inline script")
    return text


# ----- ES modules into one module

IMPORT = re.compile(
    r"^import\s+(?:(?P<what>[\w$]+\s*,\s*\{[^}]*\}|[\w$]+\s*,\s*\*\s*as\s+[\w$]+|\{[^}]*\}|\*\s*as\s+[\w$]+|[\w$]+)"
    r"\s*from\s*)?(?P<q>['\"])(?P<target>[^'\"]+)(?P=q)\s*;?[ \t]*$",
    re.MULTILINE)
EXPORT_DECLARATION = re.compile(r"^export\s+(?P<default>default\s+)?(?P<kind>async\s+function\*?|function\*?|class|const|let|var)\s+(?P<name>[\w$]+)",
                                re.MULTILINE)
EXPORT_LIST = re.compile(r"^export\s*\{(?P<names>[^}]*)\}\s*(?P<from>from\b)?[^;\n]*;?[ \t]*$", re.MULTILINE)
EXPORT_DEFAULT = re.compile(r"^export\s+default\s+", re.MULTILINE)


def split_names(text):
    return [n.strip() for n in text.split(",") if n.strip()]


def binding_pattern(what, source_var):
    """The statements that bind an import's names from the exporting module."""
    out = []
    what = what.strip()
    default = None
    if not what.startswith(("{", "*")):
        default, _, what = what.partition(",")
        default, what = default.strip(), what.strip()
    if default:
        out.append(f"const {default} = {source_var}.default;")
    if what.startswith("*"):
        out.append(f"const {what.split()[-1]} = {source_var};")
    elif what.startswith("{"):
        pairs = []
        for name in split_names(what.strip("{}")):
            parts = name.split()
            if len(parts) == 3 and parts[1] == "as":
                pairs.append(f"{parts[0]}: {parts[2]}")
            elif len(parts) == 1:
                pairs.append(parts[0])
            else:
                raise BuildError(f"cannot read the import of '{name}'")
        if pairs:
            out.append("const { " + ", ".join(pairs) + " } = " + source_var + ";")
    return out


class ModuleGraph:
    def __init__(self, folder):
        self.folder = folder
        self.order = []  # paths, each after the modules it imports
        self.bodies = {}
        self.names = {}

    def var(self, path):
        if path not in self.names:
            stem = re.sub(r"\W", "_", os.path.relpath(path, self.folder))
            self.names[path] = f"module_{stem}_{len(self.names)}"
        return self.names[path]

    def add(self, path, visiting=()):
        path = os.path.normpath(path)
        if path in self.bodies:
            return
        if path in visiting:
            chain = " -> ".join(os.path.relpath(p, self.folder) for p in (*visiting, path))
            raise BuildError(f"modules import each other in a circle: {chain}")
        where = os.path.relpath(path, self.folder)
        text = script_safe(read(path), where)
        for pattern, what in ((r"\bimport\s*\(", "a dynamic import()"), (r"\bimport\.meta\b", "import.meta"),
                              (r"^export\s*\*", "export * from"), (r"^[ \t]+(?:import|export)\s", "an indented import or export")):
            m = re.search(pattern, text, re.MULTILINE)
            if m:
                raise BuildError(f"{where}:{line_of(text, m.start())}: {what} cannot be put into one file")
        prologue, exported = [], []

        def take_import(m):
            target = m.group("target")
            if not target.startswith(("./", "../")):
                raise BuildError(f"{where}:{line_of(text, m.start())}: '{target}' is not a path beside the page")
            dep = os.path.normpath(os.path.join(os.path.dirname(path), target))
            self.add(dep, (*visiting, path))
            try:
                prologue.extend(binding_pattern(m.group("what") or "", self.var(dep)))
            except BuildError as e:
                raise BuildError(f"{where}:{line_of(text, m.start())}: {e}") from None
            return ""

        body = IMPORT.sub(take_import, text)
        m = re.search(r"^import\b", body, re.MULTILINE)
        if m:
            raise BuildError(f"{where}:{line_of(body, m.start())}: an import this tool cannot read")

        def take_declaration(m):
            kind, name = m.group("kind"), m.group("name")
            if kind in ("let", "var"):
                raise BuildError(f"{where}:{line_of(body, m.start())}: export {kind} {name}: an exported binding that "
                                 "can change cannot be put into one file; export a const")
            exported.append(("default" if m.group("default") else name, name))
            return m.group(0)[m.group(0).index(kind):]

        def take_list(m):
            if m.group("from"):
                raise BuildError(f"{where}:{line_of(body, m.start())}: export ... from cannot be put into one file")
            for name in split_names(m.group("names")):
                parts = name.split()
                exported.append((parts[2], parts[0]) if len(parts) == 3 and parts[1] == "as" else (parts[0], parts[0]))
            return ""

        body = EXPORT_DECLARATION.sub(take_declaration, body)
        body = EXPORT_LIST.sub(take_list, body)
        if EXPORT_DEFAULT.search(body):
            body = EXPORT_DEFAULT.sub("const module_default = ", body, count=1)
            exported.append(("default", "module_default"))
        m = re.search(r"^export\b", body, re.MULTILINE)
        if m:
            raise BuildError(f"{where}:{line_of(body, m.start())}: an export this tool cannot read")
        fields = ", ".join(f"{json.dumps(out)}: {inner}" for out, inner in exported)
        self.bodies[path] = (f"// {where}\nconst {self.var(path)} = (() => {{\n" + "".join(p + "\n" for p in prologue)
                             + body.rstrip() + f"\nreturn Object.freeze({{ {fields} }});\n}})();\n")
        self.order.append(path)

    def text(self):
        return "".join(self.bodies[p] for p in self.order)


# ----- the document

def data_url(path):
    kind = mimetypes.guess_type(path)[0] or "application/octet-stream"
    return f"data:{kind};base64," + base64.b64encode(read(path, "rb")).decode("ascii")


def program_script(folder, src):
    glue = read(os.path.join(folder, src))
    wasm = os.path.join(folder, os.path.splitext(src)[0] + ".wasm")
    if not os.path.exists(wasm):
        return glue
    packer = zlib.compressobj(9, zlib.DEFLATED, -15, 9)
    encoded = base64.b64encode(packer.compress(read(wasm, "rb")) + packer.flush()).decode("ascii")
    return ("var Module = typeof Module != 'undefined' ? Module : {};\n"
            f"Module.wasmDeflated = '{encoded}';\n" + glue)


def single_file(index_path):
    folder = os.path.dirname(os.path.abspath(index_path))
    html = read(index_path)

    def local(ref, tag):
        if re.match(r"^[a-z][a-z0-9+.-]*:|^//", ref, re.IGNORECASE):
            raise BuildError(f"{tag}: {ref} is not a file of the web folder")
        return os.path.join(folder, ref.split("?")[0].split("#")[0])

    html = re.sub(r"<(\w+)\b[^>]*\sdata-folder-only\b[^>]*>.*?</\1>", "", html, flags=re.DOTALL)

    def link(m):
        tag = m.group(0)
        rel = (attribute(tag, "rel") or "").lower().split()
        href = attribute(tag, "href")
        if "manifest" in rel:
            return ""
        if "stylesheet" in rel:
            return "<style>\n" + read(local(href, tag)).replace("</style", "<\\/style") + "</style>"
        if "icon" in rel or "apple-touch-icon" in rel:
            return tag.replace(href, data_url(local(href, tag)))
        raise BuildError(f"a link this tool does not know: {tag}")
    html = re.sub(r"<link\b[^>]*>", link, html, flags=re.IGNORECASE)

    def script(m):
        tag, inline = m.group(1), m.group(2)
        src = attribute(tag, "src")
        if src is None:
            return m.group(0)
        if inline.strip():
            raise BuildError(f"{tag}: a script with both src and text")
        kind = (attribute(tag, "type") or "").lower()
        if kind == "module":
            graph = ModuleGraph(folder)
            graph.add(local(src, tag))
            return '<script type="module">\n' + script_safe(graph.text(), src) + "</script>"
        if kind not in ("", "text/javascript"):
            raise BuildError(f"{tag}: a script of type {kind}")
        text = script_safe(program_script(folder, src), src)
        if attribute(tag, "defer") is None or attribute(tag, "async") is not None:
            return "<script>\n" + text + "\n</script>"
        # Deferred: its text waits in a script block no browser runs, and an
        # inline module (deferred, in document order, as the script was)
        # runs it as a classic script of the page.
        deferred[0] += 1
        block = f"deferred-script-{deferred[0]}"
        return (f'<script type="text/plain" id="{block}">\n{text}\n</script>\n<script type="module">\n'
                f"const script = document.createElement('script');\n"
                f"script.text = document.getElementById('{block}').text;\n"
                "document.head.append(script);\n</script>")
    deferred = [0]
    html = re.sub(r"(<script\b[^>]*>)(.*?)</script>", script, html, flags=re.DOTALL | re.IGNORECASE)

    left = re.search(r"""\s(?:src|href)\s*=\s*["'](?![a-z][a-z0-9+.-]*:|#|\?)([^"']+)""", html, re.IGNORECASE)
    if left:
        raise BuildError(f"{index_path}: {left.group(1)} is still a separate file")
    return html


def main(argv):
    if len(argv) != 3:
        sys.exit(__doc__)
    try:
        html = single_file(argv[1])
    except BuildError as e:
        print(f"make_single_file.py: {e}", file=sys.stderr)
        return 1
    tmp = argv[2] + ".part"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(html)
    os.replace(tmp, argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
