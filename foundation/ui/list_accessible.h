#pragma once
// The owner-drawn lists as a screen reader reads them: the selection list and the list
// box (the class list among them) are lists whose children are their rows, each with its
// text, whether it is selected and whether it is the current row.
namespace zuv {

// Makes every SelectionListWidget and ListBoxWidget answer with that interface (done by
// the first one made).
void InstallListAccessibility();

}  // namespace zuv
