#!/usr/bin/env python3
"""Writes what clang's AST declares in each header of tests/fixtures/header_facts/headers.txt,
one facts file a header, for the header fidelity test of the importer.

Only declarations located in the header itself count; names carry no namespace. A facts line
is a kind and its fields separated by tabs:
  class NAME | base CLASS BASE | member CLASS NAME TYPE | method CLASS NAME RETURN PARAMS |
  enum NAME | enumerator ENUM NAME | typedef NAME TYPE
The first line records the header's size and FNV-1a hash, so a changed header is told.
A declaration that a macro expansion makes (its location is spelled inside a macro, or is a
macro argument) is not in the header's text: its line starts with the field "macro", so a
reader without the header's macros can be measured with and without it. What a class template
specialisation declares starts with "specialisation" likewise: the specialisation's own class,
members and methods are not facts at all, and its typedefs are kept apart so they are not.
An alias template, which the model has no place for, starts with "alias-template" likewise.

Run after the set-up's packages change:  python3 scripts/header_facts.py
"""
import json
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FACTS = os.path.join(ROOT, "tests", "fixtures", "header_facts")
QT = "/usr/include/x86_64-linux-gnu/qt6"
FLAGS = ["-x", "c++", "-std=c++20", "-fPIC", "-fsyntax-only", "-w", "-I" + QT,
         "-I" + QT + "/QtCore", "-Xclang", "-ast-dump=json"]


def fnv1a(data):
    value = 14695981039346656037
    for byte in data:
        value = ((value ^ byte) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return "%016x" % value


def strip_namespaces(text):
    """'std::vector<std::string> &' -> 'vector<string>&': qualifiers and blanks dropped."""
    text = re.sub(r"\b(struct|class|union|enum)\s+", "", text)
    text = re.sub(r"(?:[A-Za-z_]\w*\s*::\s*)+(?=[A-Za-z_~])", "", text)
    text = re.sub(r"::\s*(?=[A-Za-z_~])", "", text)  # the global scope's
    return re.sub(r"\s+", "", text)


def split_function_type(qual):
    """'int (const char *, int) const noexcept' -> ('int', ['constchar*', 'int'])."""
    depth = 0
    start = -1
    for i, c in enumerate(qual):
        if c == "(" and depth == 0 and i > 0:
            start = i
            break
        if c in "<([":
            depth += 1
        elif c in ">)]":
            depth -= 1
    if start < 0:
        return strip_namespaces(qual), []
    ret = qual[:start]
    depth = 0
    params = []
    piece = ""
    for c in qual[start + 1:]:
        if c in "<([":
            depth += 1
        elif c in ">)]":
            if depth == 0:
                break
            depth -= 1
        if c == "," and depth == 0:
            params.append(piece)
            piece = ""
        else:
            piece += c
    if piece.strip():
        params.append(piece)
    params = [strip_namespaces(p) for p in params if p.strip() not in ("void", "...")]
    return strip_namespaces(ret), params


class Walker:
    def __init__(self, header):
        self.header = os.path.realpath(header)
        self.file = None
        self.facts = set()
        self.macro = False  # walking inside a declaration that a macro makes
        self.specialisation = False  # walking inside a class template specialisation
        self.alias_template = False  # walking inside an alias template

    def add(self, *fact):
        apart = (("macro",) if self.macro else ("specialisation",) if self.specialisation
                 else ("alias-template",) if self.alias_template else ())
        self.facts.add(apart + fact)

    def track(self, loc):
        """clang names a location's file only when it changes: follow it in dump order."""
        if not isinstance(loc, dict):
            return
        for key in ("spellingLoc", "expansionLoc"):
            if key in loc:
                self.track(loc[key])
        if "file" in loc:
            self.file = loc["file"]

    def located_here(self, node):
        loc = node.get("loc", {})
        self.track(loc)
        where = self.file
        if isinstance(loc, dict) and "expansionLoc" in loc:
            where = loc["expansionLoc"].get("file", where)
        rng = node.get("range", {})
        self.track(rng.get("begin"))
        self.track(rng.get("end"))
        return where is not None and os.path.realpath(where) == self.header

    def walk(self, node, cls=None, enum=None):
        if not isinstance(node, dict):
            return
        kind = node.get("kind", "")
        here = self.located_here(node)
        outer_macro = self.macro
        outer_specialisation = self.specialisation
        outer_alias_template = self.alias_template
        if kind == "TypeAliasTemplateDecl":
            self.alias_template = True
        loc = node.get("loc")
        # A namespace that a macro opens still holds what the text spells.
        if (isinstance(loc, dict) and "expansionLoc" in loc
                and kind not in ("NamespaceDecl", "LinkageSpecDecl")):
            self.macro = True
        name = node.get("name", "")
        implicit = node.get("isImplicit", False)
        inner_cls = cls
        inner_enum = None
        if kind == "CXXRecordDecl" and not implicit:
            if node.get("completeDefinition") and name and here:
                self.add("class", name)
                for base in node.get("bases", []):
                    qual = base.get("type", {}).get("qualType", "")
                    base_name = strip_namespaces(re.sub(r"<.*", "", qual))
                    self.add("base", name, base_name)
            inner_cls = name if node.get("completeDefinition") and name else None
        elif kind in ("ClassTemplateSpecializationDecl",
                      "ClassTemplatePartialSpecializationDecl"):
            # The importer keeps no class of a specialisation, so what it declares is
            # measured apart, as its class is left out.
            inner_cls = None
            self.specialisation = True
        elif kind == "FieldDecl" and cls and here and name:
            qual = node.get("type", {}).get("qualType", "")
            self.add("member", cls, name, strip_namespaces(qual))
        elif kind in ("CXXMethodDecl", "CXXConstructorDecl", "CXXDestructorDecl",
                      "CXXConversionDecl") and cls and here and not implicit:
            if not name.startswith("operator"):
                ret, params = split_function_type(node.get("type", {}).get("qualType", ""))
                if kind != "CXXMethodDecl":
                    ret = ""
                    # clang names a class template's constructor 'Name<T>'.
                    name = re.sub(r"<.*>$", "", name)
                self.add("method", cls, name, ret, ",".join(params))
        elif kind == "EnumDecl":
            if name and here:
                self.add("enum", name)
            inner_enum = name if name else None
        elif kind == "EnumConstantDecl" and enum and here:
            self.add("enumerator", enum, name)
        elif kind in ("TypedefDecl", "TypeAliasDecl") and here and not implicit and name:
            qual = node.get("type", {}).get("qualType", "")
            self.add("typedef", name, strip_namespaces(qual))
        for child in node.get("inner", []) or []:
            if kind in ("FunctionDecl", "CXXMethodDecl", "CXXConstructorDecl",
                        "CXXDestructorDecl", "CXXConversionDecl", "FunctionTemplateDecl"):
                # Bodies and parameters declare nothing the importer keeps.
                self.track_only(child)
                continue
            self.walk(child, inner_cls, inner_enum if kind == "EnumDecl" else enum)
        self.macro = outer_macro
        self.specialisation = outer_specialisation
        self.alias_template = outer_alias_template

    def track_only(self, node):
        if isinstance(node, dict):
            self.track(node.get("loc"))
            rng = node.get("range", {})
            self.track(rng.get("begin"))
            self.track(rng.get("end"))
            for child in node.get("inner", []) or []:
                self.track_only(child)


def facts_of(header):
    out = subprocess.run(["clang++"] + FLAGS + [header], capture_output=True, check=True)
    walker = Walker(header)
    walker.walk(json.loads(out.stdout))
    return walker.facts


def main():
    with open(os.path.join(FACTS, "headers.txt")) as listing:
        headers = [l.strip() for l in listing if l.strip() and not l.startswith("#")]
    for header in headers:
        data = open(header, "rb").read()
        facts = sorted(facts_of(header))
        name = re.sub(r"[/.+]", "_", os.path.relpath(header, "/usr/include"))
        with open(os.path.join(FACTS, name + ".facts"), "w") as f:
            f.write("header\t%s\t%d\t%s\n" % (header, len(data), fnv1a(data)))
            for fact in facts:
                f.write("\t".join(fact) + "\n")
        print(header, len(facts), file=sys.stderr)


if __name__ == "__main__":
    main()
