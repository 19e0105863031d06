#pragma once
// TranslatedText: sits on a label and shows the label's text in the current language, from its
// own list of texts (index = Languages value), formatted with parameters when it has some. A text
// that names a gesture has a second list in the desktop's wording, shown while that is current.

#include "common/CommonComponent.h"
#include "i18n/Trans.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Label;
}

namespace i18n {

class TranslatedText : public common::CommonComponent, public ITranslateable {
public:
    static constexpr std::string_view MISSING_TRANSLATION_TEXT = "<missing>";

    std::vector<std::string> TranslationList;
    // The same texts worded for the mouse; empty for a text that is the same on every device.
    std::vector<std::string> DesktopTranslationList;

    void Refresh() override;
    // New parameters for {0}, {1}, ...; an empty list removes them. Refreshes.
    void SetStringFormatParameters(std::vector<std::string> values);
    const std::vector<std::string>& Parameters() const { return parameters; }
    // The label's text itself, bypassing the translations.
    const std::string& Text() const;
    void SetText(std::string text);
    int TranslationCount() const { return static_cast<int>(TranslationList.size()); }

protected:
    void OnEnable() override { Refresh(); }

private:
    engine::Label& TargetLabel() const;

    std::vector<std::string> parameters;
};

// The text with {0}, {1}, ... replaced by the parameters ("{{" and "}}" stand for braces; a format
// after a colon is ignored). Nothing when a placeholder has no parameter or a brace is unmatched.
std::optional<std::string> FormatText(const std::string& text, const std::vector<std::string>& parameters);

} // namespace i18n
