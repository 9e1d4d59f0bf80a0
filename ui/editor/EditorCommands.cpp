// The menus, dialogs and panels that the header keys, THE PATTERN's keys and the strips open.
//
// Not built yet: each key reaches its operation here, and the operation does nothing, so no key pretends to work.
#include "ui/editor/OrvoTorvenEditor.h"

void OrvoTorvenEditor::stepPreset (int) {}
void OrvoTorvenEditor::showPresetMenu() {}
void OrvoTorvenEditor::savePreset() {}
void OrvoTorvenEditor::showKitMenu (bool) {}
void OrvoTorvenEditor::showMidiLinks() {}
void OrvoTorvenEditor::showOutsMenu() {}
void OrvoTorvenEditor::showViewMenu() {}
void OrvoTorvenEditor::showModelMenu (int) {}
void OrvoTorvenEditor::pickBox (int, bool) {}
void OrvoTorvenEditor::oneOfEachBox() {}
void OrvoTorvenEditor::showCopyMenu() {}
void OrvoTorvenEditor::clearPattern() {}
void OrvoTorvenEditor::beatPattern() {}
void OrvoTorvenEditor::toggleRandomDock() {}
void OrvoTorvenEditor::toggleResetPanel() {}
void OrvoTorvenEditor::toggleOrvoPad() {}
void OrvoTorvenEditor::toggleHistory() {}
