/*
 * Chooses a text by wording and language, fills in its placeholders and puts it on the node's
 * label. Refresh does the choosing and runs when the component is enabled, when parameters change
 * and when Trans refreshes the tree. FormatText is independent of the component and reports a
 * malformed text by returning nothing.
 */
#include "i18n/TranslatedText.h"

#include "engine/core/Node.h"
#include "engine/ui/Label.h"

#include <stdexcept>

namespace i18n {

// One pass from left to right: "{{{0}}}" with the parameter "a" gives "{a}".
std::optional<std::string> FormatText(const std::string& text, const std::vector<std::string>& parameters) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '}') {
            if (i + 1 < text.size() && text[i + 1] == '}') {
                out.push_back('}');
                ++i;
                continue;
            }
            return std::nullopt;
        }
        if (c != '{') {
            out.push_back(c);
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '{') {
            out.push_back('{');
            ++i;
            continue;
        }
        const size_t close = text.find('}', i);
        if (close == std::string::npos) return std::nullopt;
        const std::string inside = text.substr(i + 1, close - i - 1);
        // "{0:00}" leaves "0"; without a colon find gives npos and the whole inside is kept.
        const std::string number = inside.substr(0, inside.find(':'));
        if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        const size_t index = std::stoul(number);
        if (index >= parameters.size()) return std::nullopt;
        out += parameters[index];
        // Continues after the placeholder, so braces inside a parameter are copied as they are.
        i = close;
    }
    return out;
}

engine::Label& TranslatedText::TargetLabel() const {
    auto* label = GetNode().GetComponent<engine::Label>();
    if (!label) throw std::logic_error("TranslatedText on '" + GetNodeHierarchyPath() + "' has no label.");
    return *label;
}

void TranslatedText::Refresh() {
    const bool desktop = Trans::CurrentWording() == Wordings::Desktop && !DesktopTranslationList.empty();
    const std::vector<std::string>& list = desktop ? DesktopTranslationList : TranslationList;
    // Without texts the label keeps what it shows, and is not even required to exist.
    if (list.empty()) return;
    const auto index = static_cast<size_t>(Trans::CurrentLanguage());
    if (index >= list.size()) {
        TargetLabel().SetText(std::string(MISSING_TRANSLATION_TEXT));
        return;
    }
    const std::string& text = list[index];
    if (!parameters.empty() && text.find('{') != std::string::npos) {
        // A text that cannot be formatted is shown raw, placeholders included.
        TargetLabel().SetText(FormatText(text, parameters).value_or(text));
        return;
    }
    TargetLabel().SetText(text);
}

void TranslatedText::SetStringFormatParameters(std::vector<std::string> values) {
    parameters = std::move(values);
    Refresh();
}

const std::string& TranslatedText::Text() const {
    return TargetLabel().Text();
}
// Lasts until the next Refresh that has a list to choose from.
void TranslatedText::SetText(std::string text) {
    TargetLabel().SetText(std::move(text));
}

} // namespace i18n
