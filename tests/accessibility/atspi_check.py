#!/usr/bin/python3
"""Reads the running window through the accessibility bus, as a screen reader does.

Finds the application, its list of links (each row named by its link, with the actions open,
edit and delete), the search field, and runs a row's "edit" action. Exits non-zero with the
reason when something is missing. Arguments: the names of the links the list must show."""
import sys
import time

import pyatspi


def find(node, want, depth=0):
    if node is None or depth > 40:
        return None
    try:
        if want(node):
            return node
        for i in range(node.childCount):
            hit = find(node.getChildAtIndex(i), want, depth + 1)
            if hit is not None:
                return hit
    except Exception:
        return None
    return None


def application(name, patience=20.0):
    deadline = time.time() + patience
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name.lower() == name:
                return app
        time.sleep(0.3)
    return None


def fail(why):
    print("atspi: " + why, file=sys.stderr)
    sys.exit(1)


def main():
    names = sys.argv[1:]
    app = application("vintari")
    if app is None:
        fail("the application is not on the accessibility bus")
    links = find(app, lambda n: n.getRole() == pyatspi.ROLE_LIST and n.name == "网址列表")
    if links is None:
        fail("no list named 网址列表")
    rows = [links.getChildAtIndex(i) for i in range(links.childCount)]
    shown = [row.name for row in rows]
    if shown != names:
        fail(f"the list reads {shown}, expected {names}")
    for row in rows:
        if row.getRole() != pyatspi.ROLE_LIST_ITEM:
            fail(f"{row.name} is a {row.getRoleName()}, not a list item")
        if not row.description.startswith("http"):
            fail(f"{row.name} is described as {row.description!r}, not by its address")
        action = row.queryAction()
        actions = [action.getName(i).lower() for i in range(action.nActions)]
        if actions[:1] != ["open"] or "edit" not in actions or "delete" not in actions:
            fail(f"{row.name} offers {actions}")
        if not all(action.getDescription(i) for i in range(action.nActions)):
            fail(f"{row.name} has actions that say nothing of what they do")
    search = find(app, lambda n: n.name == "搜索网址" and n.getRole() in (pyatspi.ROLE_ENTRY, pyatspi.ROLE_TEXT))
    if search is None:
        fail("no search field named 搜索网址")
    if not search.description:
        fail("the search field has no description")
    add = find(app, lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == "添加网址")
    if add is None:
        fail("no button named 添加网址")
    nameless = find(app, lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and not n.name
                    and n.getState().contains(pyatspi.STATE_SHOWING))
    if nameless is not None:
        fail("a button shown without a name")
    # A row's action works from the bus: "edit" opens the editor for that link.
    action = rows[0].queryAction()
    action.doAction([action.getName(i).lower() for i in range(action.nActions)].index("edit"))
    deadline = time.time() + 10
    while time.time() < deadline:
        name = find(app, lambda n: n.name == "名称" and n.getRole() in (pyatspi.ROLE_ENTRY, pyatspi.ROLE_TEXT))
        if name is not None and name.queryText().getText(0, -1) == names[0]:
            if find(app, lambda n: n.getRole() == pyatspi.ROLE_LABEL and n.name == "错误") is not None:
                fail("the editor shows an empty label named 错误")
            print("atspi: the list, its rows' actions, the search field and the editor read as expected")
            return
        time.sleep(0.2)
    fail("the edit action did not open the editor for " + names[0])


main()
