#pragma once
// The selection list as a screen reader reads it: a list whose children are its rows, each
// with its text, whether it is selected and whether it is the current row.
namespace zuv {

// Makes every SelectionListWidget answer with that interface (done by the first one made).
void InstallSelectionListAccessibility();

}  // namespace zuv
