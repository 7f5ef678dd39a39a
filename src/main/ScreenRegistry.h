#pragma once

class TSPmenu_form;

namespace kelvra {

// Wires every screen to its menu command: the program and the manual's screenshot tool open
// the same windows.
void registerScreens(TSPmenu_form& form);

} // namespace kelvra
