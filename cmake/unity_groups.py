#!/usr/bin/env python3
"""Splits a target's sources into unity groups that compile together.

A unity build compiles several source files as one translation unit. The
client and the tests are written as many small files with names of their
own at file scope (enumerators, static functions, types and constants in
anonymous namespaces), and the same name often comes back in another file:
put in one unit, the two would clash. This script reads every source's
file-scope names, and the names the project's headers it includes declare,
and packs the sources into groups in which no two files clash:

- a name declared at file scope (or in an anonymous namespace) by one file
  must not be declared by another file of the group, nor by a header of
  the project that another file of the group includes (repeating the same
  using-declaration is allowed);
- a file that leaves a macro defined or a using-directive in force changes
  the meaning of the files after it, so it goes last in its group, and a
  group holds at most one such file.

The reading is a tokenizer, not a compiler: it takes a name for declared
whenever it may be, so it can only make groups smaller than they could be.
A file can be kept out of every group with a line holding "unity: alone".

Arguments: the largest group size, a file listing the include folders (one
a line), and a file with a line for each target: its name, then its
sources. Prints "TARGET GROUP FILE" lines, the files of a group together
and in the order they are to be compiled; files printed with group "-"
compile alone.
"""
import os
import re
import sys

TOKEN = re.compile(r"""
    (?P<ws>\s+)
  | (?P<id>[A-Za-z_]\w*)
  | (?P<num>\.?\d(?:[\w.']|[eEpP][+-])*)
  | (?P<op>::|->|\.\.\.|[{}()\[\];,<>=*&:~!?.+\-/%^|#])
  | (?P<other>.)
""", re.X | re.S)

# Macros that wrap a whole file-scope definition: the names they make are
# the test framework's own (unique in a program), not the file's.
DEFINITION_MACROS = {
    "TEST", "TEST_F", "TEST_P", "TYPED_TEST", "TYPED_TEST_P", "TYPED_TEST_SUITE", "TYPED_TEST_SUITE_P",
    "REGISTER_TYPED_TEST_SUITE_P", "INSTANTIATE_TEST_SUITE_P", "INSTANTIATE_TYPED_TEST_SUITE_P",
    "GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST", "MATCHER", "MATCHER_P", "MATCHER_P2", "MATCHER_P3",
    "ACTION", "ACTION_P", "ACTION_P2", "BENCHMARK", "BENCHMARK_MAIN", "BENCHMARK_CAPTURE",
}
KEYWORDS = {
    "const", "constexpr", "consteval", "constinit", "static", "inline", "extern", "volatile", "thread_local",
    "unsigned", "signed", "int", "char", "short", "long", "bool", "float", "double", "void", "auto",
    "struct", "class", "union", "enum", "typename", "template", "mutable", "register", "noexcept",
    "operator", "decltype", "sizeof", "alignas", "override", "final", "return", "new", "delete",
    "nullptr", "true", "false", "this", "using", "typedef", "namespace", "public", "private", "protected",
    "virtual", "friend", "explicit", "default", "static_assert", "wchar_t", "char8_t", "char16_t",
    "char32_t",
}


# System headers whose names cannot clash with the project's: the standard
# libraries, POSIX and the test frameworks. Any other library's header (a
# window system's, say, which defines Display, Window and None) may, so a
# file that includes one compiles alone.
CLEAN_SYSTEM_PREFIXES = ("sys/", "arpa/", "netinet/", "linux/", "gtest/", "gmock/", "benchmark/")
CLEAN_SYSTEM_HEADERS = {
    "assert.h", "ctype.h", "errno.h", "float.h", "limits.h", "math.h", "stdarg.h", "stddef.h", "stdint.h",
    "stdio.h", "stdlib.h", "string.h", "strings.h", "time.h", "signal.h", "unistd.h", "fcntl.h", "dlfcn.h",
    "dirent.h", "poll.h", "netdb.h", "spawn.h", "pthread.h", "sched.h", "link.h", "emmintrin.h",
    "immintrin.h",
}


def clean_system_header(name):
    if "." not in name and "/" not in name:
        return True   # the C++ standard library's
    return name in CLEAN_SYSTEM_HEADERS or name.startswith(CLEAN_SYSTEM_PREFIXES)


def strip(text):
    """The text without comments, string and character literals, and with
    preprocessor lines taken out (returned apart)."""
    out = []
    directives = []
    i = 0
    n = len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c == "#" or (line_start and c in " \t" and text[i:].lstrip(" \t").startswith("#")):
            j = i
            while True:
                k = text.find("\n", j)
                if k < 0:
                    k = n
                if k > 0 and text[k - 1] == "\\":
                    j = k + 1
                    continue
                break
            directives.append(text[i:k].replace("\\\n", " "))
            out.append("\n")
            i = k + 1
            line_start = True
            continue
        if c == "/" and text.startswith("//", i):
            k = text.find("\n", i)
            i = n if k < 0 else k
            continue
        if c == "/" and text.startswith("/*", i):
            k = text.find("*/", i + 2)
            i = n if k < 0 else k + 2
            out.append(" ")
            continue
        if c == '"' or c == "'":
            # A raw string: R"delim( ... )delim"
            if c == '"' and i > 0 and text[i - 1] == "R":
                m = re.match(r'"([^(\s]*)\(', text[i:])
                if m:
                    end = text.find(")" + m.group(1) + '"', i)
                    i = n if end < 0 else end + len(m.group(1)) + 2
                    out.append('""')
                    continue
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append('""' if c == '"' else "0")
            i = j + 1
            line_start = False
            continue
        out.append(c)
        if c == "\n":
            line_start = True
        elif not c.isspace():
            line_start = False
        i += 1
    return "".join(out), directives


def tokens(code):
    for m in TOKEN.finditer(code):
        kind = m.lastgroup
        if kind != "ws":
            yield m.group(kind)


def split_top(toks, sep=","):
    """Splits a token list at sep outside brackets."""
    parts, cur, depth = [], [], 0
    for t in toks:
        if t in "([{<":
            depth += 1
        elif t in ")]}>":
            depth = max(0, depth - 1)
        if t == sep and depth == 0:
            parts.append(cur)
            cur = []
        else:
            cur.append(t)
    parts.append(cur)
    return parts


def ident(t):
    return t is not None and re.match(r"[A-Za-z_]\w*$", t) is not None and t not in KEYWORDS


def skip_template(decl):
    """The declaration without leading template<...> and [[attributes]]."""
    while decl:
        if decl[0] == "template" and len(decl) > 1 and decl[1] == "<":
            depth = 0
            for i, t in enumerate(decl[1:], 1):
                if t == "<":
                    depth += 1
                elif t == ">":
                    depth -= 1
                    if depth == 0:
                        decl = decl[i + 1:]
                        break
            else:
                return []
        elif decl[0] == "[" and len(decl) > 1 and decl[1] == "[":
            k = 2
            while k + 1 < len(decl) and not (decl[k] == "]" and decl[k + 1] == "]"):
                k += 1
            decl = decl[k + 2:]
        else:
            break
    return decl


def declarator_name(part):
    """The name a declarator part declares: the last identifier before '=',
    '[', '{' or '(' at depth 0, not qualified."""
    depth = 0
    last = None
    for i, t in enumerate(part):
        if t in "(<[{" and depth == 0 and t in "=[{(":
            break
        if t == "=" and depth == 0:
            break
        if t in "(<":
            depth += 1
            continue
        if t in ")>":
            depth = max(0, depth - 1)
            continue
        if depth == 0 and ident(t) and not (i > 0 and part[i - 1] == "::"):
            last = t
    return last


def names_of(decl, body):
    """Names a file-scope declaration declares. decl: the tokens before its
    body or ';'; body: the tokens inside its braces (None for ';')."""
    decl = skip_template(decl)
    if not decl:
        return [], None
    if decl[0] == "using":
        if len(decl) > 1 and decl[1] == "namespace":
            return [], "directive"
        if "=" in decl:
            return [(decl[1], "decl")], None
        # A using-declaration: "using a::b::c;"
        return [(decl[-1], "using " + "".join(decl[1:]))], None
    if decl[0] in ("static_assert", "extern") and body is None:
        return [], None
    if decl[0] == "typedef":
        name = declarator_name(decl[1:]) if "(" in decl else (decl[-1] if ident(decl[-1]) else None)
        if "(" in decl:
            # typedef void (*Name)(...);
            m = [t for i, t in enumerate(decl) if ident(t) and i > 0 and decl[i - 1] == "*"]
            name = m[0] if m else name
        return ([(name, "decl")] if name else []), None
    if "enum" in decl:
        k = decl.index("enum")
        scoped = k + 1 < len(decl) and decl[k + 1] in ("class", "struct")
        rest = decl[k + (2 if scoped else 1):]
        found = []
        if rest and ident(rest[0]):
            found.append((rest[0], "decl"))
        if body is not None and not scoped:
            for part in split_top(body):
                if part and ident(part[0]):
                    found.append((part[0], "decl"))
        # "enum {...} name;" after the body is handled by the caller.
        return found, None
    for i, t in enumerate(decl):
        if t in ("struct", "class", "union") and (i == 0 or decl[i - 1] in ("typedef", "static", "const")):
            rest = decl[i + 1:]
            if body is None and len(rest) == 1:
                return [], None   # a forward declaration
            if rest and ident(rest[0]):
                return [(rest[0], "decl")], None
            return [], None
    if body is None and "(" in decl and "=" not in decl:
        # A function's declaration: repeating it is allowed; a static one is
        # found again at its definition.
        return [], None
    found = []
    # A function's definition: the name before its parameter list.
    if body is not None and "(" in decl and "=" not in decl[:decl.index("(")]:
        k = decl.index("(")
        if k > 0:
            name = decl[k - 1]
            if name in DEFINITION_MACROS or (k > 1 and decl[k - 2] in ("::", "operator")):
                return [], None
            if name == "operator" or (k > 1 and decl[k - 2] == "operator"):
                return [], None
            if ident(name):
                # An anonymous-namespace or static function.
                return [(name, "decl")], None
            # "operator()" and the like: the name is the operator's.
            return [], None
    for part in split_top(decl):
        name = declarator_name(part)
        if name and name not in DEFINITION_MACROS:
            found.append((name, "decl"))
    return found, None


def file_names(path):
    """(names declared at file scope, tail marker, includes, alone)"""
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    alone = "unity: alone" in text
    code, directives = strip(text)
    includes = []
    defined = set()
    tail = False
    for d in directives:
        m = re.match(r'\s*#\s*include\s*"([^"]+)"', d)
        if m:
            includes.append(m.group(1))
            continue
        m = re.match(r"\s*#\s*include\s*<([^>]+)>", d)
        if m and not clean_system_header(m.group(1)):
            alone = True
            continue
        m = re.match(r"\s*#\s*define\s+(\w+)", d)
        if m:
            defined.add(m.group(1))
            continue
        m = re.match(r"\s*#\s*undef\s+(\w+)", d)
        if m:
            defined.discard(m.group(1))
    if defined and not path.endswith(".h"):
        tail = True
    names = {}

    def add(name, kind):
        names.setdefault(name, set()).add(kind)

    stack = []   # "ns" or "body"
    decl = []
    body = None  # tokens of the body at file scope being read
    body_depth = 0
    pending_decl = None
    toks = list(tokens(code))
    i = 0
    while i < len(toks):
        t = toks[i]
        at_file_scope = all(s == "ns" for s in stack)
        if body is not None:
            if t == "{":
                body_depth += 1
            elif t == "}":
                body_depth -= 1
                if body_depth == 0:
                    found, marker = names_of(pending_decl, body)
                    for name, kind in found:
                        add(name, kind)
                    stack.pop()
                    body = None
                    # "struct {...} name;" or "enum {...} name = ...;"
                    j = i + 1
                    trailing = []
                    while j < len(toks) and toks[j] != ";" and toks[j] != "{" and toks[j] != "}":
                        trailing.append(toks[j])
                        j += 1
                    if trailing and j < len(toks) and toks[j] == ";":
                        for part in split_top(trailing):
                            name = declarator_name([p for p in part if p != ","])
                            if name:
                                add(name, "decl")
                        i = j
                    decl = []
                    i += 1
                    continue
            body.append(t)
            i += 1
            continue
        if t == "{":
            if at_file_scope:
                if decl and decl[0] == "namespace" or (decl and decl[0] == "inline" and len(decl) > 1 and
                                                       decl[1] == "namespace"):
                    stack.append("ns")
                    decl = []
                    i += 1
                    continue
                if decl[:2] == ["extern", '""']:
                    stack.append("ns")
                    decl = []
                    i += 1
                    continue
                stack.append("body")
                pending_decl = decl
                body = []
                body_depth = 1
                i += 1
                continue
            stack.append("body")
        elif t == "}":
            if stack:
                stack.pop()
            decl = []
        elif t == ";":
            if at_file_scope and decl:
                found, marker = names_of(decl, None)
                for name, kind in found:
                    add(name, kind)
                if marker == "directive":
                    tail = True
            decl = []
        elif at_file_scope:
            decl.append(t)
        i += 1
    return names, tail, includes, alone


def main():
    limit = int(sys.argv[1])
    with open(sys.argv[2], encoding="utf-8") as f:
        include_dirs = [line.strip() for line in f if line.strip()]
    targets = []
    with open(sys.argv[3], encoding="utf-8") as f:
        for line in f:
            fields = line.split()
            if fields:
                targets.append((fields[0], fields[1:]))

    header_cache = {}

    def resolve(include, from_dir):
        for d in [from_dir] + include_dirs:
            p = os.path.normpath(os.path.join(d, include))
            if os.path.isfile(p):
                return p
        return None

    def header_names(path, seen):
        """Every name the project's header and the headers it includes declare."""
        if path in header_cache:
            return header_cache[path]
        if path in seen:
            return {}
        seen.add(path)
        names, _, includes, _ = file_names(path)
        merged = {k: set(v) for k, v in names.items()}
        for inc in includes:
            p = resolve(inc, os.path.dirname(path))
            if p:
                for k, v in header_names(p, seen).items():
                    merged.setdefault(k, set()).update(v)
        header_cache[path] = merged
        return merged

    source_cache = {}

    def source_info(src):
        if src not in source_cache:
            own, tail, includes, alone = file_names(src)
            seen_names = {}
            for inc in includes:
                p = resolve(inc, os.path.dirname(src))
                if p:
                    for k, v in header_names(p, set()).items():
                        seen_names.setdefault(k, set()).update(v)
            source_cache[src] = {"src": src, "own": own, "visible": seen_names, "tail": tail, "alone": alone}
        return source_cache[src]

    def clash(a_names, b_names):
        for name, kinds in a_names.items():
            other = b_names.get(name)
            if other is None:
                continue
            if kinds == other and len(kinds) == 1 and next(iter(kinds)).startswith("using "):
                continue
            return True
        return False

    for target, sources in targets:
        infos = [source_info(src) for src in sources]
        groups = []
        for info in infos:
            if info["alone"]:
                continue
            for g in groups:
                if len(g["files"]) >= limit or (info["tail"] and g["tail"]):
                    continue
                if clash(info["own"], g["own"]) or clash(info["own"], g["visible"]) or \
                        clash(g["own"], info["visible"]):
                    continue
                break
            else:
                g = {"files": [], "own": {}, "visible": {}, "tail": None}
                groups.append(g)
            if info["tail"]:
                g["tail"] = info
            else:
                g["files"].append(info)
            for key in ("own", "visible"):
                for k, v in info[key].items():
                    g[key].setdefault(k, set()).update(v)
        index = 0
        for g in groups:
            members = g["files"] + ([g["tail"]] if g["tail"] else [])
            if len(members) == 1:
                print("%s - %s" % (target, members[0]["src"]))
                continue
            for info in members:
                print("%s %d %s" % (target, index, info["src"]))
            index += 1
        for info in infos:
            if info["alone"]:
                print("%s - %s" % (target, info["src"]))


if __name__ == "__main__":
    main()
