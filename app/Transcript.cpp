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

Transcript::~Transcript() {
    if (engine && Engine::TryCurrent() == engine) engine->Logs().RemoveSink(logSink);
}

int Transcript::Frame() const {
    return engine ? engine->Clock().frameCount : 0;
}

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
    lastScene = watched.ActiveScene().serial();
}

void Transcript::Collect() {
    if (!engine) return;
    const auto& analytics = engine->Module<AnalyticsService>().Events();
    for (; analyticsSeen < analytics.size(); ++analyticsSeen)
        Write({{"kind", "analytics"}, {"event", analytics[analyticsSeen].name}});

    const auto& ads = engine->Module<AdsService>().Simulation().Events();
    for (; adsSeen < ads.size(); ++adsSeen) {
        const auto& ad = ads[adsSeen];
        Write({{"kind", "ad"},
               {"format", AdFormatName(ad.format)},
               {"unit", ad.unit},
               {"action", ad.action}});
    }

    AudioLog& audio = engine->Module<AudioLog>();
    const auto& sounds = audio.Events();
    const uint64_t total = audio.TotalRecorded();
    const uint64_t fresh = total - soundsSeen;
    for (size_t i = sounds.size() > fresh ? sounds.size() - fresh : 0; i < sounds.size(); ++i) {
        const AudioEvent& sound = sounds[i];
        if (sound.kind == AudioEventKind::Play || sound.kind == AudioEventKind::OneShot)
            Write({{"kind", "sound"}, {"clip", sound.clip}});
    }
    soundsSeen = total;

    if (SimulatedLinkOpener* links = engine->Module<ApplicationService>().SimulatedOpener()) {
        const auto& opened = links->Opened();
        for (; linksSeen < opened.size(); ++linksSeen)
            Write({{"kind", "link"}, {"url", opened[linksSeen]}});
    }

    // A scene loaded again (a restart) is reported like a new one.
    const Scene& scene = engine->ActiveScene();
    if (scene.serial() != lastScene) {
        lastScene = scene.serial();
        Write({{"kind", "scene"}, {"name", scene.name()}});
    }
    if (engine->QuitRequested() && !quitSeen) {
        quitSeen = true;
        Write({{"kind", "quit"}});
    }
}
