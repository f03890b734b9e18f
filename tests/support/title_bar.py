"""What a window asks of a window manager for its title bar, read with xprop,
and what openbox grants it."""

# Bits of _MOTIF_WM_HINTS: which fields are given, and what they allow.
GIVES_FUNCTIONS, GIVES_DECORATIONS = 1, 2
FUNCTIONS = {"minimise": 0x08, "maximise": 0x10, "close": 0x20}
DECORATIONS = {"title": 0x08, "minimise": 0x20, "maximise": 0x40}


def _value(text, name):
    for line in text.splitlines():
        if line.startswith(name + "("):
            return line.partition("=")[2].strip()
    return ""


def motif(text):
    """(functions, decorations) asked for; None where the hints leave them to the window manager."""
    value = _value(text, "_MOTIF_WM_HINTS")
    if not value:
        return None, None
    flags, functions, decorations = (int(v, 16) for v in value.split(",")[:3])
    return (functions if flags & GIVES_FUNCTIONS else None,
            decorations if flags & GIVES_DECORATIONS else None)


def allowed_actions(text):
    return {a.strip().removeprefix("_NET_WM_ACTION_") for a in _value(text, "_NET_WM_ALLOWED_ACTIONS").split(",")
            if a.strip()}


def check(s, window, what, buttons):
    """A title bar with exactly these of minimise, maximise and close, and a fixed size."""
    text = s.xprop(window, "_MOTIF_WM_HINTS", "WM_NORMAL_HINTS", "_NET_WM_ALLOWED_ACTIONS")
    functions, decorations = motif(text)
    s.expect(functions is not None and decorations is not None, f"{what} leaves its title bar open: {text}")
    if functions is None or decorations is None:
        return
    s.expect(decorations & DECORATIONS["title"], f"{what} asks for no title bar: {decorations:#x}")
    for button in ("minimise", "maximise", "close"):
        wanted = button in buttons
        s.expect(bool(functions & FUNCTIONS[button]) == wanted,
                 f"{what} {'does not offer' if wanted else 'offers'} {button}: functions {functions:#x}")
        if button in DECORATIONS:
            s.expect(bool(decorations & DECORATIONS[button]) == wanted,
                     f"{what} {'has no' if wanted else 'asks for a'} {button} button: decorations {decorations:#x}")
    _, _, w, h = s.geometry(window)
    for limit in ("minimum", "maximum"):
        s.expect(f"{limit} size: {w} by {h}" in text, f"{what} is not fixed at {w}x{h}: {text}")
    if s.wm:
        # openbox grants minimise to every dialog, whatever it asks for.
        actions = allowed_actions(text)
        s.expect("CLOSE" in actions, f"openbox does not let {what} close: {actions}")
        s.expect(not actions & {"MAXIMIZE_HORZ", "MAXIMIZE_VERT", "RESIZE"},
                 f"openbox lets {what} be maximised or resized: {actions}")
        if "minimise" in buttons:
            s.expect("MINIMIZE" in actions, f"openbox does not let {what} be minimised: {actions}")
