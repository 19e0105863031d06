#pragma once
// Geometry helpers over nodes and screen rectangles (screen pixels, y up), and small list helpers.

#include "engine/core/Math.h"
#include "engine/core/Node.h"

#include <cstddef>
#include <vector>

namespace common {

using engine::Node;
using engine::Rect;
using engine::Vec2;

// The node's rectangle on the screen, unrotated: its size times the accumulated scale, placed so
// that the pivot lies on the node's screen position.
Rect ToWorldRect(const Node& node);

// The screen point in the node's local units, measured from the lower-left corner of its rectangle.
Vec2 GetLocalPositionAtScreenPos(const Node& node, Vec2 screenPosition);

// Moves the pivot to the screen point without moving the rectangle on the screen.
void SetPivotToScreenPosition(Node& node, Vec2 screenPosition);

// Makes the node's rectangle the smallest one holding the screen rectangles of all its
// descendants, without moving anything on the screen.
void SetBoundsToEncapsulateAllChildren(Node& node);

// Every descendant, depth first, each child followed by its own descendants.
std::vector<Node*> GetAllChildrenRecursive(const Node& node);

// The position limited to the rectangle's range on both axes.
Vec2 Clamp(Vec2 position, const Rect& rect);

// The distance between the centres; with onlyEdgeToEdge just the part of the centre line that
// lies between the two rectangles (0 when they overlap).
float GetDistanceFromCenterToCenter(const Rect& r1, const Rect& r2, bool onlyEdgeToEdge);
float GetDistanceFromCenterToCenter(const Node& node1, const Node& node2, bool onlyEdgeToEdge);

// How far the node's screen rectangle lies outside the screen (0 when it is at least partly on it).
float GetDistanceFromScreenInPixels(const Node& node);

template <class List> auto& Last(List& list) {
    return list[list.size() - 1];
}
// The element `placesBeforeLast` places before the last one; LastBut(list, 0) is the last.
template <class List> auto& LastBut(List& list, size_t placesBeforeLast) {
    return list[list.size() - 1 - placesBeforeLast];
}

} // namespace common
