/*
 * Turns a level's progress into the look of its map button. SetIsCompleted passes a change on to
 * Refresh, which repaints glow, picture, text, stars and frame together and renames the node;
 * between such calls Update moves just the glow's opacity. Two facts, isCompleted and
 * IsNextToPlay, give three looks: completed, next to play and locked. The second is worked out
 * from the settings' StationID at each call, so after that number changes, Refresh has to run
 * again before picture, text and frame follow.
 */
#include "flow/Station.h"

#include "engine/core/FloatChars.h"
#include "engine/core/Format.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "persistence/Records.h"
#include "persistence/Settings.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <numbers>

namespace flow {

namespace {
std::string DefaultNumberText(float value) {
    char buffer[32];
    const auto [end, ec] = engine::ToChars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}
} // namespace

void Station::Awake() {
    EnsureNotNull(Glow, FrontImage, Text, Frame);
}

float Station::GlowPulseAlpha(double seconds) {
    // Rounding down to a fifth of a second gives every frame of a step the same opacity: 1.3 s
    // counts as 1.2 s, half the 2.4 s period, where the wave and the alpha both reach 1.
    const double step = std::floor(seconds * GLOW_PULSE_STEPS_PER_SEC) / GLOW_PULSE_STEPS_PER_SEC;
    const double wave = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * step / GLOW_PULSE_SEC); // 0..1
    return GLOW_PULSE_LOW + (GLOW_PULSE_HIGH - GLOW_PULSE_LOW) * static_cast<float>(wave);
}

void Station::Update() {
    if (!Glow || !Glow->GetNode().ActiveSelf() || !IsNextToPlay()) return;
    const double now = GetTime().time;
    Glow->SetColor(Glow->GetColor().WithAlpha(GlowPulseAlpha(now)));
    // Asks for a frame at the start of the next pulse step: at 1.3 s that is (6 + 1) / 5 = 1.4 s.
    GetScene().RequestFrameAt((std::floor(now * GLOW_PULSE_STEPS_PER_SEC) + 1) / GLOW_PULSE_STEPS_PER_SEC);
}

void Station::SetIsCompleted(bool value) {
    // The flag starts false, so passing false to a new station paints nothing; its first look
    // needs a direct Refresh.
    if (value == isCompleted) return;
    isCompleted = value;
    Refresh();
}

int Station::ComputeDifficulty() const {
    // The pool and the bonus queue count by their enum values, so renumbering either enum shifts
    // the ratings. Without those two terms, a 6 x 5 picture with no bricks or coins, 60 s and a
    // closed shop gives 30 + 0.28 + 5, cut to 35.
    float sum = static_cast<float>(PictureSize.x * PictureSize.y + BrickCount);
    sum += static_cast<float>(PipeAssemblyPool);
    sum += 0.25f * static_cast<float>(CoinCount);
    sum += 1000.0f / (MaxTimeLeftSec * MaxTimeLeftSec);
    sum += 0.5f * static_cast<float>(CellBonusQueue);
    sum += IsMiniShopOpen ? 0.0f : 5.0f;
    // An infinite or out-of-range rating (no time at all) is the largest int.
    if (!(sum < static_cast<float>(INT_MAX))) return INT_MAX;
    return static_cast<int>(sum);
}

Station* Station::Next() const {
    const engine::Node* list = GetNode().Parent();
    const size_t next = GetNode().SiblingIndex() + 1;
    return list && next < list->ChildCount() ? list->Child(next)->GetComponent<Station>() : nullptr;
}

void Station::ShowStars(std::span<const engine::Ref<engine::Image>> stars, int earned) {
    // An absent star still uses up its place, and an `earned` beyond the row simply paints the
    // whole row golden.
    for (size_t i = 0; i < stars.size(); ++i)
        if (engine::Image* star = stars[i].Get())
            star->SetColor(static_cast<int>(i) < earned ? STAR_EARNED : STAR_MISSED);
}

bool Station::IsNextToPlay() const {
    // With StationID at 4, station 5 is the next one, unless it is already completed.
    return !isCompleted && ID == persistence::Settings::The().StationID + 1;
}

void Station::Refresh() {
    const bool gray = !isCompleted;
    if (Glow) {
        // Locked stations glow too, at a steady opacity, which is why Update has to ask
        // IsNextToPlay as well.
        Glow->GetNode().SetActive(!isCompleted);
        Glow->SetGrayscale(false);
        Glow->SetColor(Glow->GetColor().WithAlpha(GLOW_PULSE_HIGH)); // only the next one breathes
    }
    if (FrontImage) {
        FrontImage->GetNode().SetActive(true);
        FrontImage->SetSprite(ThumbnailSprite);
        FrontImage->SetGrayscale(gray);
        FrontImage->SetColor(IsNextToPlay() ? PICTURE_UNDER_NUMBER : engine::Color::White());
    }
    RefreshText();
    // A station completed before records were kept has none to show.
    const int stars = isCompleted ? persistence::Records::The().Of(ID).Stars : 0;
    if (StarsRow) StarsRow->SetActive(stars > 0);
    ShowStars(Stars, stars);
    if (Frame) {
        Frame->GetNode().SetActive(true);
        // The frame is golden on every station that can be played, so the next one reads as open
        // although its picture stays gray until it is completed.
        Frame->SetGrayscale(gray && !IsNextToPlay());
    }
    // Must come before the renaming, which prints this value.
    CalculatedDifficulty = ComputeDifficulty();
    GetNode().SetName(engine::Format("Station #{0} (Diffi={1} P={2} B={3} C={4} T={5} A={6})", ID,
                                     CalculatedDifficulty, PictureSize.x * PictureSize.y, BrickCount,
                                     CoinCount, DefaultNumberText(MaxTimeLeftSec),
                                     common::EnumName(PipeAssemblyPool)));
}

void Station::RefreshText() {
    if (!Text) return;
    Text->GetNode().SetActive(!isCompleted);
    if (isCompleted) return;
    const bool next = IsNextToPlay();
    Text->SetText(next ? std::to_string(ID) : std::string(LOCKED_SIGN));
    Text->SetColor(next ? WaterColor.WithAlpha(1) : engine::Color::White().WithAlpha(0.75f));
    Text->SetGrayscale(false);
}

} // namespace flow
