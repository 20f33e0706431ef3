#!/usr/bin/env bash
# Fails when a header of Qt Widgets (or Gui) is included outside the window
# layers: folders named *_ui, files in a ui/ subfolder, and src/platform/ui.
set -euo pipefail
root="${1:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)}"
cd "$root/src"
bad=$(grep -rlE '#include *<(QtWidgets/|QtGui/|Q(Widget|Dialog|MainWindow|Application|MessageBox|Label|PushButton|LineEdit|TableView|TreeView|Menu|Action|Painter|Font|Color|Pixmap|Icon|Image|Clipboard|GuiApplication|DesktopServices|KeyEvent|CloseEvent)\b)' \
       --include='*.h' --include='*.cpp' . \
     | grep -vE '^\./platform/ui/|/ui/|_ui/|^\./[^/]+_ui/' || true)
# Files listed in a folder's widgets library are allowed: they live in ui/ subfolders.
if [[ -n "$bad" ]]; then
  echo "Qt Widgets/Gui used outside the window layers:"; echo "$bad"; exit 1
fi
echo "layers ok"
