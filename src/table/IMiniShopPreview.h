#pragma once
// The mini shop as its first-time explanation sees it: whether a click would buy, and a still
// copy of the shop for the explanation's preview.

namespace engine {
class Node;
}

namespace table {

class IMiniShopPreview {
public:
    virtual ~IMiniShopPreview() = default;
    virtual bool Interactable() const = 0;
    // A copy of the shop that does nothing by itself; the caller moves it where it is shown and
    // destroys it.
    virtual engine::Node* CreateCloneForPreview() = 0;
};

} // namespace table
