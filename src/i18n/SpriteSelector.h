#pragma once
// SpriteSelector: sits on an image and shows one picture of its list, chosen by Index.
// TranslatedSpriteSelector chooses by the current language (a flag per language).

#include "common/CommonComponent.h"
#include "engine/core/Math.h"
#include "i18n/Trans.h"

#include <string>
#include <vector>

namespace i18n {

class SpriteSelector : public common::CommonComponent {
public:
    std::vector<std::string> SpriteList; // art asset names

    int Index() const { return index; }
    void SetIndex(int value);
    // The picture shown ("" for none) and the image's colour (white without an image).
    const std::string& Sprite() const;
    engine::Color Color() const;

protected:
    void OnEnable() override { Redraw(); }
    void Redraw();

private:
    int index = 0;
};

class TranslatedSpriteSelector : public SpriteSelector, public ITranslateable {
public:
    void Refresh() override { SetIndex(static_cast<int>(Trans::CurrentLanguage())); }
    int TranslationCount() const { return static_cast<int>(SpriteList.size()); }

protected:
    void OnEnable() override { Refresh(); }
};

} // namespace i18n
