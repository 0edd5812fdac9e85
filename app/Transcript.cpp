/*
 * Writes what happens in a running engine as one JSON object per line. Log lines arrive through a
 * sink and are written at once, while analytics, ads, sounds, links, scene changes and quitting
 * are polled by Collect. Watch has to come first, since Collect does nothing without an engine.
 * Between two Collect calls, polled events are therefore grouped by kind, not by when they
 * happened, and carry the frame and time of the collecting.
 */
#include "app/Transcript.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/media/AudioLog.h"
#include "platform/services/AdFormat.h"
#include "platform/services/AdsService.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/ApplicationService.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/services/SimulatedLinkOpener.h"

// The sink captures `this`, so it must not outlive the transcript. The engine may already be gone,
// so its pointer is only compared with the current one before it is used.
Transcript::~Transcript() {
    if (engine && Engine::TryCurrent() == engine) engine->Logs().RemoveSink(logSink);
}

int Transcript::Frame() const {
    return engine ? engine->Clock().frameCount : 0;
}

// Invalid UTF-8 in a text is replaced, where the default handler would throw.
void Transcript::Write(nlohmann::ordered_json event) {
    event["frame"] = Frame();
    event["time"] = engine ? engine->Clock().time : 0.0;
    out << event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
}

void Transcript::Watch(Engine& watched) {
    engine = &watched;
    logSink = watched.Logs().AddSink([this](const LogLine& line) {
        Write({{"kind", "log"}, {"level", LogLevelName(line.level)}, {"text", line.text}});
    });
    // The scene already active now is not reported, only later changes.
    lastScene = watched.ActiveScene().serial();
}

void Transcript::Collect() {
    if (!engine) return;
    // The services keep only their newest events: each is read from the first not yet seen.
    const auto& analytics = engine->Module<AnalyticsService>().Recorded();
    for (size_t i = analytics.FirstAfter(analyticsSeen); i < analytics.Items().size(); ++i)
        Write({{"kind", "analytics"}, {"event", analytics.Items()[i].name}});
    // A running total, not an index: indices shift once old events are dropped.
    analyticsSeen = analytics.Total();

    const auto& ads = engine->Module<AdsService>().Simulation().Recorded();
    for (size_t i = ads.FirstAfter(adsSeen); i < ads.Items().size(); ++i) {
        const auto& ad = ads.Items()[i];
        Write({{"kind", "ad"},
               {"format", AdFormatName(ad.format)},
               {"unit", ad.unit},
               {"action", ad.action}});
    }
    adsSeen = ads.Total();

    const auto& sounds = engine->Module<AudioLog>().Recorded();
    for (size_t i = sounds.FirstAfter(soundsSeen); i < sounds.Items().size(); ++i) {
        const AudioEvent& sound = sounds.Items()[i];
        // Other kinds of audio event are left out but still count as seen.
        if (sound.kind == AudioEventKind::Play || sound.kind == AudioEventKind::OneShot)
            Write({{"kind", "sound"}, {"clip", sound.clip}});
    }
    soundsSeen = sounds.Total();

    if (SimulatedLinkOpener* links = engine->Module<ApplicationService>().SimulatedOpener()) {
        const auto& opened = links->Opened();
        for (; linksSeen < opened.size(); ++linksSeen)
            Write({{"kind", "link"}, {"url", opened[linksSeen]}});
    }

    // A scene loaded again (a restart) is reported like a new one.
    const Scene& scene = engine->ActiveScene();
    // Only the scene active now is compared, so of several changes since the last call just the
    // final one is written.
    if (scene.serial() != lastScene) {
        lastScene = scene.serial();
        Write({{"kind", "scene"}, {"name", scene.name()}});
    }
    // The flag keeps a request that stays set from being written on every call.
    if (engine->QuitRequested() && !quitSeen) {
        quitSeen = true;
        Write({{"kind", "quit"}});
    }
}
