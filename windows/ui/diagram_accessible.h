#pragma once
// A diagram as a screen reader reads it: the painted area of a class-tree or QRV window,
// named by the window's title, whose children are the class boxes, each with its class's
// name, its place and whether it is selected.
namespace zuv {

// Makes the painted area of every DiagramWindow answer with that interface (done by the
// first window made).
void InstallDiagramAccessibility();

}  // namespace zuv
