#!/usr/bin/python3
"""What a screen reader finds in MERIX: starts the built program on a small question file, reads
its windows through the accessibility bus (AT-SPI, as Orca does) and drives it with real input.
Runs inside its own D-Bus session and X server; see run_accessible_tree.sh."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import GLib

# Three questions, their answers B, A and D, the first with two marks.
QUESTIONS = [
    ("#Abundant の意味として [最も適切な] ものを選びなさい。", ["乏しい", "豊富な", "危険な", "正確な"], 1,
     "abundant は「豊富な」。"),
    ("I have lived in Osaka since 2015. の since の意味は？", ["以来", "ために", "間", "から先"], 0,
     "起点を表す。"),
    ("postpone に最も近いものは？", ["cancel", "attend", "arrange", "delay"], 3,
     "put off と同じ。"),
]
LETTERS = "ABCD"
TOOLBAR = ["New", "Open", "Save", "Answer", "Edit", "Test", "Comment"]
MENU_PATHS = {}


class Failure(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def pump():
    """Lets the event listeners run."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, probe, timeout=60):
    """The first true value of probe(); the bus answers slowly on a loaded machine, so this waits
    for the state itself, never for a fixed time."""
    deadline = time.monotonic() + timeout
    while True:
        pump()
        try:
            value = probe()
        except Exception:  # an object may go away between two calls
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(0.05)


def states(obj):
    return obj.getState().getStates()


def showing(obj):
    return pyatspi.STATE_SHOWING in states(obj)


def text_of(obj):
    try:
        return obj.queryText().getText(0, -1)
    except NotImplementedError:
        return None


def walk(obj, only_showing=True):
    """obj and every descendant (that is on the screen)."""
    obj.clear_cache()
    found = []

    def visit(node):
        if only_showing and not showing(node):
            return
        found.append(node)
        if node.getRole() == pyatspi.ROLE_TABLE:
            return  # the cells are read through the table
        for child in node:
            if child is not None:
                visit(child)

    visit(obj)
    return found


def readable(objs):
    """Every text a listener can have read: the names and the texts."""
    texts = set()
    for obj in objs:
        for text in (obj.name, text_of(obj)):
            if text and text.strip():
                texts.add(text.strip())
    return texts


def find(objs, role, name=None):
    hits = [o for o in objs if o.getRole() == role and (name is None or o.name == name)]
    check(hits, f"no {pyatspi.roleToString(role) if hasattr(pyatspi, 'roleToString') else role}"
                f" named {name!r}")
    return hits[0]


def screen_point(obj):
    x, y, w, h = obj.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return x + w // 2, y + h // 2


def click(obj):
    x, y = screen_point(obj)
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True)


def key(*names):
    subprocess.run(["xdotool", "key", *names], check=True)


def shown_question(n):
    """Question n's text as the answer page shows it, its marks labelled."""
    text, labels = QUESTIONS[n][0], iter(LETTERS)
    out = ""
    for ch in text:
        if ch in "#[":
            out += f"({next(labels)})"
        elif ch != "]":
            out += ch
    return out


def told(n):
    """What a listener is told when question n (of the three) is shown."""
    return f"問題 {n + 1} / {len(QUESTIONS)}：{shown_question(n)}"


class Heard:
    """Every description change and every move of a list's focused cell the program sends, as a
    screen reader receives them."""

    def __init__(self):
        self.seen = []
        self.moves = []
        pyatspi.Registry.registerEventListener(self.on_description,
                                               "object:property-change:accessible-description")
        pyatspi.Registry.registerEventListener(self.on_move, "object:active-descendant-changed")

    def on_description(self, event):
        try:
            self.seen.append((event.source.getRoleName(), event.source.name, event.any_data))
        except Exception:
            pass

    def on_move(self, event):
        try:
            self.moves.append((event.source.name, event.any_data.name))
        except Exception:
            pass

    def wait(self, where, text):
        """The control called where has said text."""
        wait_for(f"{where!r} to say {text!r} (heard {self.seen[-5:]})",
                 lambda: any(name == where and said == text for _, name, said in self.seen))


def question_on_page(program):
    box = next(o for o in walk(program.window(program.path))
               if o.getRole() == pyatspi.ROLE_TEXT and o.name == "Question")
    shown = text_of(box).strip()
    return next(i for i in range(len(QUESTIONS)) if shown_question(i) == shown)


def practice(program):
    heard = program.heard
    frame = program.window(program.path)
    click(find(walk(frame), pyatspi.ROLE_PUSH_BUTTON, "NEXT >>"))
    heard.wait("NEXT >>", told(1))
    # The choices are read with the question they belong to.
    objs = walk(frame)
    for i, choice in enumerate(QUESTIONS[1][1]):
        find(objs, pyatspi.ROLE_RADIO_BUTTON, f"({LETTERS[i]})： {choice}")
    # A right answer moves on: a letter picks and goes to ANSWER, Return answers.
    key(LETTERS[QUESTIONS[1][2]].lower())
    key("Return")
    heard.wait("ANSWER", told(2))


def timed_test(program):
    heard = program.heard
    program.menu("Mode", "Test")
    for step in range(len(QUESTIONS)):
        start = len(heard.seen)

        def told_question():
            n = question_on_page(program)
            return n + 1 if any(said == told(n) for _, _, said in heard.seen[start:]) else None

        n = wait_for("a test question told", told_question) - 1
        # The question shown was told; the right choice is picked.
        key(LETTERS[QUESTIONS[n][2]].lower())
        if step < len(QUESTIONS) - 1:
            key("Return")
            continue
        # The last one is left to the countdown, which is told at 10 and 5 seconds, and whose
        # end answers with the choice picked.
        heard.wait("ANSWER", "残り 10 秒")
        heard.wait("ANSWER", "残り 5 秒")
    result = wait_for("the result", lambda: program.window("テスト結果"), timeout=60)
    countdown = {said for _, _, said in heard.seen if said and said.startswith("残り")}
    check(countdown <= {"残り 10 秒", "残り 5 秒"}, f"the countdown said {countdown}")
    objs = walk(result)
    check_named_controls(objs, "result")
    box = find(objs, pyatspi.ROLE_TEXT, "テスト結果")
    check(box.description == "正解数：3 （100 ％)", f"the result says {box.description!r}")
    rows = text_of(box).splitlines()
    check(len(rows) == 5 and all("\t" in row and "0\t" in row for row in rows[1:4]),
          f"result rows {rows}")
    click(find(objs, pyatspi.ROLE_PUSH_BUTTON, "OK"))
    wait_for("the result to close", lambda: program.window("テスト結果") is None)


MISSED_HEADINGS = ["No.", "Right / Ans.", "Rate", "Question"]


def missed_list(program):
    """The list is a table: its headings, rows and cells read, the focused row's moves heard."""
    program.menu("View", "Missed")
    window = wait_for("the missed list", lambda: program.window("Missed"))
    objs = walk(window)
    check_named_controls(objs, "missed list")
    table = find(objs, pyatspi.ROLE_TABLE, "Missed").queryTable()
    check((table.nRows, table.nColumns) == (3, 4), f"{table.nRows} rows, {table.nColumns} columns")
    headings = [table.getColumnDescription(c) for c in range(4)]
    check(headings == MISSED_HEADINGS, f"headings {headings}")
    check([table.getColumnHeader(c).name for c in range(4)] == MISSED_HEADINGS, "header cells")
    rows = [[table.getAccessibleAt(r, c).name for c in range(4)] for r in range(3)]
    wanted = [[str(i + 1), "1 / 1", "100%", shown_question(i)] for i in range(3)]
    check(sorted(rows) == sorted(wanted), f"rows {rows}")
    # A click on the first row, then Down: the listener hears the second row's cell.
    x, y, w, h = find(objs, pyatspi.ROLE_TABLE, "Missed").queryComponent().getExtents(
        pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(x + w // 2), str(y + 8), "click", "1"], check=True)
    heard = program.heard
    wait_for("the first row focused", lambda: any(cell == rows[0][0] for _, cell in heard.moves))
    key("Down")
    wait_for(f"the second row heard (heard {heard.moves})",
             lambda: heard.moves and heard.moves[-1] == ("Missed", rows[1][0]))
    check(list(table.getSelectedRows()) == [1], f"selected {list(table.getSelectedRows())}")
    click(find(objs, pyatspi.ROLE_PUSH_BUTTON, "Close"))
    wait_for("the missed list to close", lambda: program.window("Missed") is None)


def graph(program):
    """The charts said in words on the window and on its Close button."""
    program.menu("View", "Graph")
    window = wait_for("the graph", lambda: program.window("Graph"))
    said = "テスト 1 回、最新 100 ％、最高 100 ％。問題 1～3、間違えた問題はありません。"
    close = wait_for("the graph's words", lambda: next(
        (o for o in walk(window) if o.name == "Close" and o.description == said), None))
    check(window.description == said, f"the graph window says {window.description!r}")
    check_named_controls(walk(window), "graph")
    click(close)
    wait_for("the graph to close", lambda: program.window("Graph") is None)


class Program:
    def __init__(self, program, folder):
        self.folder = folder
        shutil.copy(program, os.path.join(folder, "merix"))
        path = os.path.join(folder, "questions.csv")
        with open(path, "w", encoding="utf-8", newline="") as f:
            for question, choices, answer, comment in QUESTIONS:
                fields = [question, *choices]
                f.write(",".join(f'"{x}"' for x in fields) + f',{answer},"{comment}",0,0\r\n')
        self.path = path
        with open(os.path.join(folder, "merix.ini"), "w", newline="") as f:
            # Seconds enough to answer on a loaded machine, few enough to hear the countdown.
            f.write(f"Q_Num=3\r\ntime=12\r\nAutoComment=0\r\nFileName={path}")
        env = dict(os.environ, HOME=folder)
        self.process = subprocess.Popen([os.path.join(folder, "merix")], env=env,
                                        stderr=open(os.path.join(folder, "stderr.txt"), "w"))

    def app(self):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    def window(self, name):
        app = self.app()
        app.clear_cache()
        for window in app:
            if window is not None and window.name == name and showing(window):
                return window
        return None

    def menu(self, title, item):
        """Chooses a menu command with the pointer."""
        frame = self.window(self.path)
        menu = next(o for o in walk(frame) if o.getRole() == pyatspi.ROLE_MENU and o.name == title)
        click(menu)
        entry = wait_for(f"the menu item {item}", lambda: next(
            (o for o in walk(menu) if o.name == item and o.getRole() != pyatspi.ROLE_MENU), None))
        click(entry)

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()


def check_named_controls(objs, where):
    """Every control is called something."""
    for obj in objs:
        if obj.getRole() in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_RADIO_BUTTON,
                             pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_TEXT, pyatspi.ROLE_TABLE):
            check(obj.name.strip(), f"{where}: a {obj.getRoleName()} without a name")


def answer_page(program):
    frame = program.window(program.path)
    objs = walk(frame)
    check_named_controls(objs, "main window")
    question, choices, _, _ = QUESTIONS[0]
    names = {
        pyatspi.ROLE_TEXT: ["問題番号", "Question"],
        pyatspi.ROLE_RADIO_BUTTON: [f"({LETTERS[i]})： {choices[i]}" for i in range(4)],
        pyatspi.ROLE_PUSH_BUTTON: ["ANSWER", "<< PREV", "NEXT >>", "Move"] + TOOLBAR,
    }
    for role, wanted in names.items():
        for name in wanted:
            find(objs, role, name)
    # The toolbar's buttons, in order, with their names as tooltips.
    bar = find(objs, pyatspi.ROLE_TOOL_BAR)
    buttons = [o for o in walk(bar) if o.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    check([b.name for b in buttons] == TOOLBAR, f"toolbar buttons {[b.name for b in buttons]}")
    check([b.description for b in buttons] == TOOLBAR, "toolbar tooltips")
    shown_question = question.replace("#", "(A)").replace("[", "(B)").replace("]", "")
    texts = readable(objs)
    for text in ["1", "3", "/", "30", "TIME：", "Question:", "Answer", shown_question, *choices]:
        check(text in texts, f"answer page: {text!r} cannot be read")


def edit_page(program):
    program.menu("Mode", "Edit")
    frame = program.window(program.path)
    objs = wait_for("the edit page", lambda: (lambda o: o if any(
        x.name == "Delete" for x in o) else None)(walk(frame)))
    check_named_controls(objs, "edit page")
    question, choices, _, comment = QUESTIONS[0]
    for name in ["問題番号", "Question", "(A)", "(B)", "(C)", "(D)"]:
        find(objs, pyatspi.ROLE_TEXT, name)
    texts = readable(objs)
    for text in ["Add", "Delete", "Clear", question, *choices]:
        check(text in texts, f"edit page: {text!r} cannot be read")
    program.menu("Mode", "Answer")


def option_window(program):
    program.menu("View", "Option")
    window = wait_for("the option window", lambda: program.window("Option"))
    objs = walk(window)
    check_named_controls(objs, "option window")
    for name in ["問題数", "制限時間"]:
        box = find(objs, pyatspi.ROLE_TEXT, name)
        check(text_of(box) in ("3", "12"), f"{name} holds {text_of(box)!r}")
    texts = readable(objs)
    for text in ["問題数：", "制限時間：", "自動的にコメントを閉じる。", "OK", "キャンセル"]:
        check(text in texts, f"option window: {text!r} cannot be read")
    click(find(objs, pyatspi.ROLE_PUSH_BUTTON, "キャンセル"))
    wait_for("the option window to close", lambda: program.window("Option") is None)


def version_window(program):
    program.menu("About", "Version")
    title = "MERIXのﾊﾞｰｼﾞｮﾝ情報"
    window = wait_for("the version window", lambda: program.window(title))
    objs = walk(window)
    check_named_controls(objs, "version window")
    texts = readable(objs)
    check(any(t.startswith("MERIX Version") for t in texts), "version: the version cannot be read")
    check("OK" in texts, "version: OK cannot be read")
    click(find(objs, pyatspi.ROLE_PUSH_BUTTON, "OK"))
    wait_for("the version window to close", lambda: program.window(title) is None)


def main():
    program_file = sys.argv[1]
    folder = tempfile.mkdtemp()
    # Listening before the program starts: its bridge sends only the events someone listens to,
    # and learns of a listener that comes later only after a while.
    heard = Heard()
    program = Program(program_file, folder)
    program.heard = heard
    try:
        # The premise: the program is in the registry with its window, or nothing here is shown.
        wait_for("the program in the accessibility registry", lambda: program.window(program.path))
        wait_for("the first question", lambda: any(
            o.name == f"(A)： {QUESTIONS[0][1][0]}" for o in walk(program.window(program.path))))
        for step in (answer_page, edit_page, option_window, version_window, practice, timed_test,
                     missed_list, graph):
            step(program)
            print(f"ok {step.__name__}")
    finally:
        program.close()
        with open(os.path.join(folder, "stderr.txt")) as f:
            errors = f.read()
        shutil.rmtree(folder, ignore_errors=True)
    check("Gtk-CRITICAL" not in errors and "Gtk-WARNING" not in errors,
          f"the toolkit complained:\n{errors}")


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        sys.exit(1)
