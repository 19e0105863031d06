#include "content/scenes/CelebrationScene.h"

#include "content/scenes/UiKit.h"
#include "content/texts/ShellTexts.h"
#include "effects/PictureCompletedAnimation.h"
#include "effects/PolygonLineUI.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Particles.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Renderer.h"
#include "i18n/TranslatedText.h"

namespace content {

using engine::Node;
using engine::Vec2;

namespace {

constexpr float SPARK_UNITS = 120;
constexpr float TRAIL_WIDTH = 14;
constexpr engine::Color TRAIL_COLOR{1, 0.93f, 0.55f, 0.95f};
constexpr Vec2 BANNER_SIZE{900, 270}; // the art's 1000 x 300, a little smaller
constexpr float BANNER_GAP = 40;      // between the picture's top edge and the ribbon
constexpr float BANNER_TEXT_SIZE = 62;
// The gold of the frame the picture will be welded into, faint: a place still to be revealed. A
// colour, not a gray, so that it reads apart from the dark seams between the floor tiles.
constexpr engine::Color PLANNED_PICTURE_OUTLINE_COLOR{0.95f, 0.68f, 0.05f, 0.55f};

// The frame sparkles: twinkles born all round the picture's edge, drifting out and fading.
engine::ParticleSettings FrameSparkles() {
    engine::ParticleSettings s;
    s.rate = 24;
    s.burst = 16;
    s.lifetime = 1.2f;
    s.minSpeed = 10;
    s.maxSpeed = 40;
    s.startSize = 54;
    s.endSize = 8;
    s.startColor = {1, 0.95f, 0.6f, 1};
    s.endColor = {1, 1, 1, 0};
    s.maxParticles = 60;
    s.shape = engine::EmitShape::Edge;
    s.sprite = "art/ui/Sparkle.svg";
    return s;
}

} // namespace

void AddPictureCompletedAnimation(table::TableUI& table, const SoundCatalogue* sounds) {
    // Stretched over the content with its pivot on the lower-left corner: its frame is the
    // table's cell frame, and the middle of the table is the picture's resting place.
    Node* node = ui::Stretched(*table.TableContent, "PictureCompletedAnimation");
    node->SetPivot({0, 0});
    node->SetAnchoredPosition({0, 0});

    // The trail's points are in its own frame: its origin must be the cell frame's.
    auto* trail =
        ui::Place(*node, "WeldingTrail", {0, 0}, {0, 0}, {0, 0})->AddComponent<effects::PolygonLineUI>();
    trail->LineWidth = TRAIL_WIDTH;
    trail->SetColor(TRAIL_COLOR);
    trail->SetRaycastTarget(false);

    Node* folder = ui::Place(*node, "BigPictureFolder", ui::CENTRE, {0, 0}, {0, 0});
    Node* pictureNode = ui::Stretched(*folder, "BigPicture");
    auto* picture = pictureNode->AddComponent<engine::RawImage>();
    picture->SetRaycastTarget(false);
    pictureNode->AddComponent<engine::Shadow>()->SetDistance({12, -12});
    Node* sparkles = ui::Stretched(*folder, "FrameSparkleEffect");
    sparkles->AddComponent<engine::Particles>()->SetSettings(FrameSparkles());

    // The ribbon rides on the picture's top edge, so it follows the picture's size.
    Node* banner = folder->AddChild("BannerFolder");
    banner->SetAnchors(ui::TOP, ui::TOP);
    banner->SetPivot(ui::BOTTOM);
    banner->SetSizeDelta(BANNER_SIZE);
    banner->SetAnchoredPosition({0, BANNER_GAP});
    banner->AddComponent<engine::Image>()->SetSprite("art/ui/Banner.svg");
    // The art's plain band: x 170..830, y 92..182 of its 1000 x 300.
    Node* titleNode = banner->AddChild("BannerTitle");
    titleNode->SetAnchors({0.17f, 1 - 182.0f / 300}, {0.83f, 1 - 92.0f / 300});
    titleNode->SetSizeDelta({0, 0});
    engine::Label* title = ui::AddLabel(*titleNode, BANNER_TEXT_SIZE, ui::Source::PrimaryColorI);
    ui::SetFace(*title, ui::Face::Display);
    i18n::TranslatedText* titleText = ui::Translate(*title, texts::BANNER_COMPLETED);

    Node* spark = ui::Place(*node, "WeldingSpakle", {0, 0}, {0, 0}, {SPARK_UNITS, SPARK_UNITS});
    spark->AddComponent<engine::Image>()->SetSprite("art/ui/WeldingSparkle.svg");

    table.PictureCompletedAnimation = node->AddComponentWith<effects::PictureCompletedAnimation>(
        [&](effects::PictureCompletedAnimation& a) {
            a.WeldingSpakle = spark;
            a.WeldingTrail = trail;
            a.BigPictureFolder = folder;
            a.BigPicture = picture;
            a.BannerFolder = banner;
            a.BannerTitle = titleText;
            a.FrameSparkleEffect = sparkles;
            if (sounds) {
                a.WeldingLoopAudio = sounds->Find("WeldingLoop");
                a.PictureCompletedAudio = sounds->Find("PictureCompleted");
                a.BannerAudio = sounds->Find("Banner");
            }
        });
    node->SetActive(false);
}

void AddPictureOutline(table::TableUI& table, Node& layer) {
    auto* outline = layer.AddComponent<effects::PolygonLineUI>();
    outline->IsClosed = true;
    outline->SetColor(PLANNED_PICTURE_OUTLINE_COLOR);
    outline->SetRaycastTarget(false);
    layer.SetActive(false);
    table.PictureOutline = outline;
}

} // namespace content
