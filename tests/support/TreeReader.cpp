/*
 * Flattens a tree view depth first into a list of lines by sending messages to the control; the
 * lookups by text and by selection each search a fresh reading, so what they return is the tree's
 * state at that call.
 */
#include "TreeReader.h"

namespace {

void ReadLevel(HWND tree, HTREEITEM first, int depth, std::vector<TreeLine>& lines) {
  for (HTREEITEM item = first; item; item = TreeView_GetNextSibling(tree, item)) {
    char text[512] = {};
    TVITEMA tv = {};
    tv.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_PARAM | TVIF_HANDLE;
    tv.hItem = item;
    tv.pszText = text;
    // The ANSI message fills at most 512 bytes with the final zero, so a longer text is cut.
    tv.cchTextMax = sizeof text;
    SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tv));
    lines.push_back({std::string(static_cast<size_t>(depth) * 2, ' ') + text, tv.iImage,
                     tv.lParam, item});
    // A leaf's child is null, which ends the recursion.
    ReadLevel(tree, TreeView_GetChild(tree, item), depth + 1, lines);
  }
}

std::string Unindented(const std::string& text) {
  const size_t at = text.find_first_not_of(' ');
  return at == std::string::npos ? std::string() : text.substr(at);
}

}  // namespace

std::vector<TreeLine> ReadTree(HWND tree) {
  std::vector<TreeLine> lines;
  ReadLevel(tree, TreeView_GetRoot(tree), 0, lines);
  return lines;
}

std::vector<std::string> TreeTexts(HWND tree) {
  std::vector<std::string> texts;
  for (const TreeLine& line : ReadTree(tree)) texts.push_back(line.text);
  return texts;
}

HTREEITEM FindTreeItem(HWND tree, const std::string& text) {
  for (const TreeLine& line : ReadTree(tree))
    if (Unindented(line.text) == text) return line.item;
  return nullptr;
}

std::string SelectedTreeText(HWND tree) {
  HTREEITEM selected = TreeView_GetSelection(tree);
  // Without a selection `selected` is null, which matches no line.
  for (const TreeLine& line : ReadTree(tree))
    if (line.item == selected) return Unindented(line.text);
  return std::string();
}
