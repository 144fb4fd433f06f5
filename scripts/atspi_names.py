#!/usr/bin/python3
"""Walks the running `qel` through AT-SPI, as a screen reader sees it.

Logs in, then visits every page reachable by the page buttons, and prints
each page's controls with their accessible role and name. Any input
(text field, spin box, combo box, list, table, check box or radio button)
without a name is reported; the exit status is 1 when there is one.
Started by scripts/atspi_names.sh (Xvfb, a D-Bus session, accessibility on).
"""
import sys
import time

import pyatspi

USER, PASSWORD = "Superviseur", "WJ"
# The buttons that change page, by the page they are on (their French texts).
NAVIGATION = [
    "Configuration", "Paramétrage du coffret", "Téléchargement", "Consommation",
    "Localisation", "Cycles du coffret", "Cycles du contacteur externe",
    "Périodes du coffret", "Périodes du contacteur externe", "Simulation",
    "Lancer la simulation", "Autres méthodes de calcul...",
    "Parc de lampes de l'installation", "Relevé du compteur électrique",
    "Relevé des paramètres électriques", "Calculer la consommation",
    "Test des tensions", "Réglages TDC", "Test bypass", "Communication",
]
BACK = "< Précédent"
INPUT_ROLES = {
    pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT,
    pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_LIST,
    pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE, pyatspi.ROLE_TREE_TABLE,
    pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_DATE_EDITOR,
}


def wait_for(find, seconds=20.0):
    end = time.time() + seconds
    while time.time() < end:
        found = find()
        if found:
            return found
        time.sleep(0.2)
    return None


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is not None and app.name in ("qel", "QEL"):
            return app
    return None


def showing(acc):
    try:
        return acc.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def walk(acc, depth=0):
    """Yields (depth, accessible) for every showing descendant."""
    try:
        children = list(acc)
    except Exception:
        return
    for child in children:
        if child is None or not showing(child):
            continue
        yield depth, child
        # A list's or table's cells are its content, not controls.
        if child.getRole() not in (pyatspi.ROLE_LIST, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE):
            yield from walk(child, depth + 1)


def press(acc):
    action = acc.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("Press", "press", "click", "SetFocus") or i == 0:
            action.doAction(i)
            return


def find(root, role, name=None):
    for _, acc in walk(root):
        if acc.getRole() == role and (name is None or acc.name == name):
            return acc
    return None


def enabled(acc):
    return acc.getState().contains(pyatspi.STATE_ENABLED)


def login(app):
    dialog = wait_for(lambda: next((w for w in app if showing(w) and
                                    find(w, pyatspi.ROLE_PASSWORD_TEXT)), None))
    if not dialog:
        # A message first (no accounts yet): answer it.
        box = wait_for(lambda: next((w for w in app if showing(w)), None))
        ok = find(box, pyatspi.ROLE_PUSH_BUTTON) if box else None
        if ok:
            press(ok)
        dialog = wait_for(lambda: next((w for w in app if showing(w) and
                                        find(w, pyatspi.ROLE_PASSWORD_TEXT)), None))
    if not dialog:
        sys.exit("fenêtre d'identification introuvable")
    report(dialog, "Identification")
    fields = [acc for _, acc in walk(dialog)
              if acc.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_PASSWORD_TEXT)]
    fields[0].queryEditableText().setTextContents(USER)
    fields[-1].queryEditableText().setTextContents(PASSWORD)
    press(find(dialog, pyatspi.ROLE_PUSH_BUTTON, "OK"))


UNNAMED = []


def report(root, title):
    print(f"== {title}")
    for depth, acc in walk(root):
        role = acc.getRoleName()
        name = acc.name or ""
        mark = ""
        if acc.getRole() in INPUT_ROLES and not name.strip():
            mark = "   <-- SANS NOM"
            UNNAMED.append(f"{title}: {role}")
        print(f"{'  ' * depth}{role}: {name}{mark}")


def main_window(app):
    return wait_for(lambda: next((w for w in app if showing(w) and
                                  find(w, pyatspi.ROLE_PUSH_BUTTON, BACK)), None))


def page_title(frame):
    """The page's first meaningful label, and its buttons as a signature."""
    labels = [acc.name for _, acc in walk(frame)
              if acc.getRole() == pyatspi.ROLE_LABEL and acc.name and acc.name != "<NC>"]
    buttons = [acc.name for _, acc in walk(frame) if acc.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    return (labels[0] if labels else "?") + " [" + ", ".join(buttons) + "]"


def visit(app, seen, depth=0):
    frame = main_window(app)
    title = page_title(frame)
    if title in seen or depth > 3:
        return
    seen.add(title)
    report(frame, title)
    for name in NAVIGATION:
        button = find(main_window(app), pyatspi.ROLE_PUSH_BUTTON, name)
        if button is None or not enabled(button):
            continue
        press(button)
        time.sleep(1.0)
        if page_title(main_window(app)) != title:
            visit(app, seen, depth + 1)
            back = find(main_window(app), pyatspi.ROLE_PUSH_BUTTON, BACK)
            if back is not None and enabled(back):
                press(back)
                time.sleep(1.0)


def main():
    app = wait_for(application, 30)
    if not app:
        sys.exit("l'application qel n'apparaît pas sur le bus d'accessibilité")
    login(app)
    if not main_window(app):
        sys.exit("fenêtre principale introuvable après l'identification")
    visit(app, set())
    if UNNAMED:
        print("\nContrôles sans nom accessible :")
        print("\n".join(UNNAMED))
        return 1
    print("\nTous les contrôles ont un nom accessible.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
