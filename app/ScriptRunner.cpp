/*
 * Runs a scenario script against its own engine in simulated time. The whole text is parsed first;
 * then Execute looks each command up among the built-in handlers and the host's, and the first
 * failure ends the run. Waiting commands advance the game through StepFrame, while taps, calls and
 * settings act between frames. Events, printed values and errors share one transcript, which
 * closes with the exit code that Run returns. Until boot has loaded the first scene only the setup
 * commands are accepted, so that preferences, ads, consent and network can be in place before it.
 */
#include "app/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <set>

#include "app/NameResolver.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/NumberText.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/TypeInfo.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/services/AdFormat.h"
#include "platform/services/AdsService.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/ApplicationService.h"
#include "platform/services/SimulatedAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "state/Constants.h"

namespace {

// Seconds of simulated time, used when a command names no timeout of its own.
constexpr float kDefaultTimeout = 10;
// The longest wait or timeout a script may ask for (a day of simulated time): longer ones
// are refused, so a frame count never overflows.
constexpr float kMaxSeconds = 86400;

// Gives a value its transcript form. Numbers, booleans and text keep their JSON type; an empty
// value or reference becomes null, a game object its name and any other object its log name.
nlohmann::ordered_json ValueToJson(const Value& value) {
    struct Visitor {
        nlohmann::ordered_json operator()(std::monostate) const { return nullptr; }
        nlohmann::ordered_json operator()(int v) const { return v; }
        nlohmann::ordered_json operator()(float v) const { return v; }
        nlohmann::ordered_json operator()(bool v) const { return v; }
        nlohmann::ordered_json operator()(const std::string& v) const { return v; }
        nlohmann::ordered_json operator()(const Ref<Object>& v) const {
            if (!v) return nullptr;
            if (auto* object = dynamic_cast<GameObject*>(v.Get())) return object->name();
            return v->LogName();
        }
    };
    return std::visit(Visitor{}, value);
}

// Leaves `format` untouched when the word names no format; Ads then goes on to treat the word as
// an ad unit.
bool FormatNamed(const std::string& word, AdFormat& format) {
    static const std::map<std::string, AdFormat> formats = {
        {"appopen", AdFormat::AppOpen},
        {"banner", AdFormat::Banner},
        {"interstitial", AdFormat::Interstitial},
        {"rewarded", AdFormat::Rewarded}};
    auto found = formats.find(word);
    if (found == formats.end()) return false;
    format = found->second;
    return true;
}

// Words after the command, as call arguments: numbers, true/false, "text", or @object.
Value ArgumentValue(const std::string& word) {
    // The order decides the type: "3" is an int, "3.0" a float. Quotes are already gone at this
    // point, so a quoted "3" or "true" is converted as well. Whatever matches no rule stays text,
    // including a lone "@".
    int i = 0;
    if (ScriptRunner::ParseInt(word, i)) return i;
    float f = 0;
    if (ScriptRunner::ParseFloat(word, f)) return f;
    if (word == "true") return true;
    if (word == "false") return false;
    if (word == "null") return Value{};
    if (word.size() > 1 && word[0] == '@') {
        std::string error;
        // The error text is dropped here, so a name that finds nothing is passed on as a null
        // reference.
        return Ref<Object>(NameResolver::Object(word.substr(1), error));
    }
    return word;
}

}  // namespace

// Sets up the engine at once, so setup commands have something to act on before boot. The
// constants are static and would otherwise carry values over from an earlier runner in the same
// process. The handlers capture `this`, so a runner must stay where it was built.
ScriptRunner::ScriptRunner(ScriptOptions opts, ScriptHost& scriptHost, std::ostream& out)
    : options(std::move(opts)), host(scriptHost), events(out) {
    engineInstance = std::make_unique<Engine>(EngineOptions{options.dataDir, options.seed, 0.02f});
    Constants::Reset();  // app start
    hostCommands = host.Commands();
    AddBuiltins();
}

ScriptRunner::~ScriptRunner() {
    // Takes the engine down while the other members still exist, whatever order they are declared
    // in.
    engineInstance.reset();
}

bool ScriptRunner::ParseFloat(const std::string& word, float& out) {
    // Infinity and NaN are refused here because NaN would pass range checks like the one in
    // `wait`: it is neither below 0 nor above the maximum.
    return NumberText::Parse(word, out) && std::isfinite(out);
}

// The number must fill the whole word and fit an int. "12x", "3.5" and "+5" fail, as does a value
// out of range, which is what lets ArgumentValue try a float next.
bool ScriptRunner::ParseInt(const std::string& word, int& out) {
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), out);
    return error == std::errc() && end == word.data() + word.size();
}

// Reads the optional timeout at word `index`. A missing word is fine and gives the default; a word
// that is present must be a number from 0 to kMaxSeconds, both included.
bool ScriptRunner::TimeoutAt(const ScriptCommand& command, size_t index, float& timeout) {
    timeout = kDefaultTimeout;
    if (command.words.size() <= index) return true;
    return ParseFloat(command.words[index], timeout) && timeout >= 0 && timeout <= kMaxSeconds;
}

void ScriptRunner::StepFrame() {
    // The host acts before the engine's frame, so what it sets up can take effect in that same
    // frame. Events are collected afterwards, which places them in the transcript right after the
    // frame that caused them.
    host.BeforeFrame(FrameSeconds());
    engineInstance->Frame(FrameSeconds());
    events.Collect();
}

bool ScriptRunner::StepUntil(const std::function<bool()>& condition, float timeout) {
    // Rounded up, so a short timeout still gets a frame: 0.01 s at 60 frames per second is 0.6 and
    // becomes 1, while 10 s becomes 600.
    const int frames = static_cast<int>(std::ceil(timeout * static_cast<float>(options.fps)));
    for (int i = 0; i < frames; ++i) {
        if (condition()) return true;
        StepFrame();
    }
    // The condition is tested before each frame and once more after the last, so a result of the
    // final frame still counts. A timeout of 0 means one test and no frame.
    return condition();
}

int ScriptRunner::Run(std::string_view scriptText) {
    std::vector<ScriptCommand> commands;
    ScriptParseError parseError;
    int exitCode = 0;
    // Parsing comes before any command is run, so a mistake on the last line means that nothing
    // has been executed or changed.
    if (!ScriptParser::Parse(scriptText, commands, parseError)) {
        events.Write(
            {{"kind", "error"}, {"line", parseError.line}, {"message", parseError.message}});
        exitCode = 2;
    }
    for (const ScriptCommand& command : exitCode == 0 ? commands : std::vector<ScriptCommand>{}) {
        const CommandOutcome outcome = Execute(command);
        if (outcome.kind == CommandOutcome::Kind::Done) continue;
        events.Write({{"kind", "error"}, {"line", command.line}, {"message", outcome.message}});
        // 2 marks a command that could not be carried out as written, 3 a condition that was not
        // met in time. The remaining commands are skipped, since they may rely on the failed one.
        exitCode = outcome.kind == CommandOutcome::Kind::BadCommand ? 2 : 3;
        break;
    }
    // Also written after an error, so a reader of the transcript can tell a finished run from one
    // that was cut off.
    events.Write({{"kind", "end"}, {"frames", events.Frame()}, {"exit", exitCode}});
    return exitCode;
}

CommandOutcome ScriptRunner::Execute(const ScriptCommand& command) {
    // front() relies on the parser, which stores no command without words.
    const std::string& name = command.words.front();
    static const std::set<std::string> beforeBoot = {"set-pref", "ads",     "ad-length", "reward",
                                                     "consent",  "network", "boot"};
    // The name has to be a known one for this message; a misspelt command before boot therefore
    // ends in the "unknown command" error below.
    if (!booted && !beforeBoot.count(name) && (handlers.count(name) || hostCommands.count(name)))
        return CommandOutcome::Bad("'" + name + "' needs the app running: boot first");
    // Built-in commands are looked up first, so a host command of the same name is not reached.
    if (auto found = handlers.find(name); found != handlers.end()) return found->second(command);
    if (auto found = hostCommands.find(name); found != hostCommands.end())
        return found->second(command, *this);
    return CommandOutcome::Bad("unknown command '" + name + "'");
}

void ScriptRunner::AddBuiltins() {
    // Counts the arguments without the command name. The subtraction cannot wrap because a command
    // has at least one word.
    auto arity = [](const ScriptCommand& c, size_t min, size_t max) {
        return c.words.size() - 1 >= min && c.words.size() - 1 <= max;
    };
    handlers["boot"] = [this, arity](const ScriptCommand& c) {
        if (!arity(c, 0, 0)) return CommandOutcome::Bad("boot takes no arguments");
        return Boot();
    };
    handlers["frames"] = [this, arity](const ScriptCommand& c) {
        int count = 0;
        if (!arity(c, 1, 1) || !ParseInt(c.words[1], count) || count < 0)
            return CommandOutcome::Bad("frames takes a frame count");
        for (int i = 0; i < count; ++i) StepFrame();
        return CommandOutcome::Ok();
    };
    handlers["wait"] = [this, arity](const ScriptCommand& c) {
        float seconds = 0;
        if (!arity(c, 1, 1) || !ParseFloat(c.words[1], seconds) || seconds < 0 ||
            seconds > kMaxSeconds)
            return CommandOutcome::Bad("wait takes seconds, at most 86400");
        // Rounded to the nearest frame, unlike the timeouts: 1.5 s at 60 frames per second is 90
        // frames, and a wait shorter than half a frame runs none.
        const int frames = static_cast<int>(std::lround(seconds * options.fps));
        for (int i = 0; i < frames; ++i) StepFrame();
        return CommandOutcome::Ok();
    };
    // These five share one method, which tells them apart by the first word; the ad commands below
    // do the same with AdCommand.
    for (const char* name :
         {"until-scene", "until-active", "until-inactive", "until-text", "until-log"})
        handlers[name] = [this](const ScriptCommand& c) { return Until(c); };
    handlers["tap"] = [this](const ScriptCommand& c) { return Tap(c); };
    handlers["call"] = [this](const ScriptCommand& c) { return Call(c); };
    handlers["print"] = [this](const ScriptCommand& c) { return Print(c); };
    handlers["set-pref"] = [this](const ScriptCommand& c) { return SetPref(c); };
    handlers["ads"] = [this](const ScriptCommand& c) { return Ads(c); };
    handlers["ad-length"] = [this](const ScriptCommand& c) { return AdCommand(c); };
    handlers["ad"] = [this](const ScriptCommand& c) { return AdCommand(c); };
    handlers["reward"] = [this](const ScriptCommand& c) { return AdCommand(c); };
    handlers["consent"] = [this](const ScriptCommand& c) { return Consent(c); };
    handlers["network"] = [this, arity](const ScriptCommand& c) {
        if (!arity(c, 1, 1) || (c.words[1] != "on" && c.words[1] != "off"))
            return CommandOutcome::Bad("network takes on or off");
        engine().Module<ApplicationService>().SetReachability(
            c.words[1] == "on" ? NetworkReachability::ReachableViaLocalAreaNetwork
                               : NetworkReachability::NotReachable);
        return CommandOutcome::Ok();
    };
}

CommandOutcome ScriptRunner::Boot() {
    if (booted) return CommandOutcome::Bad("boot runs once");
    const std::string first = host.RegisterScenes(*engineInstance);
    if (first.empty()) return CommandOutcome::Bad("the build has no scenes");
    // Set only once the host has supplied a first scene.
    booted = true;
    // Watching starts before the scene is loaded, so the events of the first load can be collected
    // too.
    events.Watch(*engineInstance);
    SceneManager::LoadScene(first);
    // One frame runs as part of boot, so the next command meets a game that has already been
    // stepped.
    StepFrame();
    return CommandOutcome::Ok();
}

CommandOutcome ScriptRunner::Until(const ScriptCommand& c) {
    const std::string& kind = c.words[0];
    const bool takesText = kind == "until-text";
    // The word position of the timeout, which is also the word count without one. `until-text
    // Title "Go" 5` has its timeout at word 3, `until-active Menu 5` at word 2.
    const size_t timeoutAt = takesText ? 3 : 2;
    float timeout = 0;
    if (c.words.size() < timeoutAt || c.words.size() > timeoutAt + 1 ||
        !TimeoutAt(c, timeoutAt, timeout))
        return CommandOutcome::Bad(kind + (takesText             ? " takes NAME \"TEXT\" [TIMEOUT]"
                                           : kind == "until-log" ? " takes \"TEXT\" [TIMEOUT]"
                                                                 : " takes NAME [TIMEOUT]"));
    const std::string& subject = c.words[1];
    std::function<bool()> condition;
    if (kind == "until-scene") {
        // A scene outside the build could not become active, so this fails at once with status 2
        // instead of running into the timeout.
        if (!engine().Scenes().InBuild(subject))
            return CommandOutcome::Bad("no scene '" + subject + "' in the build");
        condition = [subject] { return SceneManager::ActiveSceneName() == subject; };
    } else if (kind == "until-log") {
        // Only lines logged from here on count. A message that an earlier command such as `tap`
        // has already logged does not satisfy the wait, while older lines with the same text
        // cannot end it too early.
        const size_t seen = engine().Logs().Lines().size();
        condition = [this, subject, seen] {
            const auto& lines = engine().Logs().Lines();
            for (size_t i = std::min(seen, lines.size()); i < lines.size(); ++i)
                if (lines[i].text.find(subject) != std::string::npos) return true;
            return false;
        };
    } else {
        const bool wantActive = kind != "until-inactive";
        const std::string text = takesText ? c.words[2] : std::string();
        condition = [subject, wantActive, takesText, text] {
            std::string ignored;
            // Resolved anew at every test because frames run in between and may create or destroy
            // the object; a kept pointer could go stale.
            GameObject* object = NameResolver::Object(subject, ignored);
            if (takesText) {
                Ref<Text> label = object ? object->GetComponent<Text>() : Ref<Text>();
                // The text must match exactly, and the label's object need not be active.
                return label && label->text == text;
            }
            // An object that does not exist counts as inactive, so until-inactive is also met once
            // the object has been destroyed, and until-active waits for one that has yet to
            // appear.
            return (object && object->activeInHierarchy()) == wantActive;
        };
    }
    if (StepUntil(condition, timeout)) return CommandOutcome::Ok();
    return CommandOutcome::Late(kind + " " + subject + ": not met within " +
                                std::to_string(timeout) + " s");
}

// Presses the button directly, without a pointer position, which is why the active and
// interactable states are checked here. Nothing is waited for: a button that is not ready is a bad
// command, so a script should wait with until-active first.
CommandOutcome ScriptRunner::Tap(const ScriptCommand& c) {
    if (c.words.size() != 2) return CommandOutcome::Bad("tap takes NAME");
    std::string error;
    GameObject* object = NameResolver::Object(c.words[1], error);
    if (!object) return CommandOutcome::Bad("tap: " + error);
    Ref<Button> button = object->GetComponent<Button>();
    if (!button) return CommandOutcome::Bad("tap: '" + object->name() + "' has no button");
    if (!object->activeInHierarchy())
        return CommandOutcome::Bad("tap: '" + object->name() + "' is not active");
    if (!button->IsInteractable())
        return CommandOutcome::Bad("tap: '" + object->name() + "' is not interactable");
    button->Press();
    // No frame runs in a tap, so the events of the press are collected here instead of with the
    // next frame.
    events.Collect();
    return CommandOutcome::Ok();
}

CommandOutcome ScriptRunner::Call(const ScriptCommand& c) {
    if (c.words.size() < 2) return CommandOutcome::Bad("call takes TYPE.OPERATION [ARGS]");
    const std::string& target = c.words[1];
    const size_t dot = target.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == target.size())
        return CommandOutcome::Bad("call takes TYPE.OPERATION, not '" + target + "'");
    std::string error;
    Component* component = NameResolver::ComponentNamed(target.substr(0, dot), error);
    if (!component) return CommandOutcome::Bad("call: " + error);
    const std::string operation = target.substr(dot + 1);
    // Checked before the call, so an unknown operation gets its own message and is not mistaken
    // for refused arguments.
    if (!component->GetType().FindOperation(operation))
        return CommandOutcome::Bad("call: " + component->GetType().name + " has no operation '" +
                                   operation + "'");
    std::vector<Value> args;
    for (size_t i = 2; i < c.words.size(); ++i) args.push_back(ArgumentValue(c.words[i]));
    // Starts as false and changes only when CallOperation returns, so a call that is cut short
    // inside the guard is reported as a failure.
    bool ok = false;
    engine().Guard(*component, operation.c_str(),
                   [&] { ok = CallOperation(*component, operation, args); });
    events.Collect();
    return ok ? CommandOutcome::Ok()
              : CommandOutcome::Bad("call: " + target + " refused its arguments");
}

CommandOutcome ScriptRunner::SetPref(const ScriptCommand& c) {
    if (c.words.size() != 4 || (c.words[2] != "int" && c.words[2] != "text"))
        return CommandOutcome::Bad("set-pref takes KEY int|text VALUE");
    // Text is stored as written, even if it looks like a number; the int form has to pass
    // ParseInt.
    if (c.words[2] == "text") {
        Prefs::SetString(c.words[1], c.words[3]);
        return CommandOutcome::Ok();
    }
    int value = 0;
    if (!ParseInt(c.words[3], value))
        return CommandOutcome::Bad("set-pref: '" + c.words[3] + "' is not a whole number");
    Prefs::SetInt(c.words[1], value);
    return CommandOutcome::Ok();
}

CommandOutcome ScriptRunner::Ads(const ScriptCommand& c) {
    // ads FORMAT|UNIT fill|nofill|null [after FRAMES]
    int frames = 1;
    // True only for the complete five-word form with a usable count. "ads banner fill after x"
    // leaves it false and, having five words, fails the size check below. The short form answers
    // after 1 frame.
    const bool after =
        c.words.size() == 5 && c.words[3] == "after" && ParseInt(c.words[4], frames) && frames >= 0;
    if ((c.words.size() != 3 && !after) ||
        (c.words[2] != "fill" && c.words[2] != "nofill" && c.words[2] != "null"))
        return CommandOutcome::Bad("ads takes FORMAT|UNIT fill|nofill|null [after FRAMES]");
    const AdAnswer answer = c.words[2] == "fill"     ? AdAnswer::Fill(frames)
                            : c.words[2] == "nofill" ? AdAnswer::NoFill(frames)
                                                     : AdAnswer::Null(frames);
    AdsPlan& plan = engine().Module<AdsService>().Simulation().plan;
    AdFormat format;
    // "all" also clears the answers set for single formats, so it replaces them, while those set
    // for single units stay. Order matters in a script: put "all" first and the exceptions after
    // it.
    if (c.words[1] == "all") {
        plan.defaultAnswer = answer;
        plan.formatAnswers.clear();
    } else if (FormatNamed(c.words[1], format)) {
        plan.formatAnswers[format] = answer;
    } else {
        // Any other word is taken as the name of an ad unit, without checking that such a unit
        // exists.
        plan.unitAnswers[c.words[1]] = answer;
    }
    return CommandOutcome::Ok();
}

// Serves three commands: ad-length and reward change the plan for ads shown later, while `ad
// close` acts at once on the simulation.
CommandOutcome ScriptRunner::AdCommand(const ScriptCommand& c) {
    SimulatedAdNetwork& ads = engine().Module<AdsService>().Simulation();
    const std::string& name = c.words[0];
    if (name == "ad-length") {
        float seconds = 0;
        if (c.words.size() != 2 || !ParseFloat(c.words[1], seconds) || seconds < 0)
            return CommandOutcome::Bad("ad-length takes seconds");
        ads.plan.fullScreenSeconds = seconds;
        return CommandOutcome::Ok();
    }
    if (name == "ad") {
        if (c.words.size() != 2 || c.words[1] != "close")
            return CommandOutcome::Bad("say: ad close");
        ads.CloseNow(ShowOutcome::ClosedEarly);
        return CommandOutcome::Ok();
    }
    if (c.words.size() != 2 || (c.words[1] != "earn" && c.words[1] != "close"))
        return CommandOutcome::Bad("reward takes earn or close");
    // Applies to rewarded ads only and stays in force until the next reward command.
    ads.plan.showOutcomes[AdFormat::Rewarded] =
        c.words[1] == "earn" ? ShowOutcome::Watched : ShowOutcome::ClosedEarly;
    return CommandOutcome::Ok();
}

CommandOutcome ScriptRunner::Consent(const ScriptCommand& c) {
    // A reference into the simulation's plan, so the assignments below take effect directly. Both
    // plain answers also clear an error set earlier; setting an error leaves `required` as it was.
    ConsentPlan& plan = engine().Module<AdsService>().Simulation().plan.consent;
    if (c.words.size() == 2 && c.words[1] == "notrequired") {
        plan.required = false;
        plan.updateError.reset();
    } else if (c.words.size() == 2 && c.words[1] == "required") {
        plan.required = true;
        plan.updateError.reset();
    } else if (c.words.size() == 3 && c.words[1] == "error") {
        plan.updateError = c.words[2];
    } else {
        return CommandOutcome::Bad("consent takes notrequired, required or error \"TEXT\"");
    }
    return CommandOutcome::Ok();
}

CommandOutcome ScriptRunner::Print(const ScriptCommand& c) {
    if (c.words.size() < 2) return CommandOutcome::Bad("print takes what to print");
    const std::string& what = c.words[1];
    // Two words print something that exists once, such as the preferences or the clock; three
    // words print a property of a named thing. Each form has its own list of kinds, so `print
    // text` without a name is unknown.
    if (c.words.size() == 2) {
        if (what == "prefs") {
            nlohmann::ordered_json values = nlohmann::ordered_json::object();
            for (const PrefsEntry& entry : Prefs::Store().Entries())
                values[entry.key] = entry.isText ? nlohmann::ordered_json(entry.textValue)
                                                 : nlohmann::ordered_json(entry.intValue);
            events.Write({{"kind", "prefs"}, {"values", values}});
        } else if (what == "constants") {
            nlohmann::ordered_json values = nlohmann::ordered_json::object();
            const TypeInfo& type = TypeOf<Constants>();
            // Follows the type's own field order, and the ordered JSON object keeps it in the
            // output.
            for (const std::string& field : type.fieldOrder)
                values[field] = ValueToJson(type.fields.at(field).readStatic());
            events.Write({{"kind", "constants"}, {"values", values}});
        } else if (what == "scene") {
            events.Write({{"kind", "scene"}, {"name", SceneManager::ActiveSceneName()}});
        } else if (what == "time") {
            const TimeState& clock = engine().Clock();
            events.Write({{"kind", "time"},
                          {"timeScale", clock.timeScale},
                          {"time", clock.time},
                          {"unscaledTime", clock.unscaledTime}});
        } else if (what == "log") {
            // Writes the whole log with one record per line, not just what is new since the last
            // print; analytics and ads below work the same way.
            for (const LogLine& line : engine().Logs().Lines())
                events.Write(
                    {{"kind", "log"}, {"level", LogLevelName(line.level)}, {"text", line.text}});
        } else if (what == "analytics") {
            for (const auto& event : engine().Module<AnalyticsService>().Events())
                events.Write({{"kind", "analytics"}, {"event", event.name}});
        } else if (what == "ads") {
            for (const auto& ad : engine().Module<AdsService>().Simulation().Events())
                events.Write({{"kind", "ad"},
                              {"format", AdFormatName(ad.format)},
                              {"unit", ad.unit},
                              {"action", ad.action}});
        } else if (auto game = hostCommands.find("print " + what); game != hostCommands.end()) {
            return game->second(c, *this);
        } else {
            return CommandOutcome::Bad("print: unknown '" + what + "'");
        }
        return CommandOutcome::Ok();
    }
    if (c.words.size() != 3) return CommandOutcome::Bad("print " + what + " takes one name");
    const std::string& name = c.words[2];
    std::string error;
    // Handled before the object lookup because a field may hold a number or text, which Object
    // would reject.
    if (what == "field") {
        std::vector<Value> values;
        bool isList = false;
        if (!NameResolver::FieldValues(name, values, isList, error))
            return CommandOutcome::Bad("print field: " + error);
        nlohmann::ordered_json value = nlohmann::ordered_json::array();
        for (const Value& v : values) value.push_back(ValueToJson(v));
        // A list field prints as an array even with one entry or none; a plain field, or one entry
        // picked by index, prints as the bare value.
        events.Write({{"kind", "field"}, {"name", name}, {"value", isList ? value : value.at(0)}});
        return CommandOutcome::Ok();
    }
    GameObject* object = NameResolver::Object(name, error);
    // A plain name that matches nothing reads as inactive; a broken TYPE.FIELD is an error.
    if (!object && name.find('.') != std::string::npos)
        return CommandOutcome::Bad("print " + what + ": " + error);
    if (what == "active") {
        // A missing object is a valid answer here, which lets a script print the state of
        // something not yet created or already destroyed.
        events.Write({{"kind", "active"},
                      {"name", name},
                      {"active", object && object->activeInHierarchy()}});
        return CommandOutcome::Ok();
    }
    // The remaining kinds read a component, so from here on a missing object is an error.
    if (!object) return CommandOutcome::Bad("print " + what + ": " + error);
    if (what == "text") {
        Ref<Text> label = object->GetComponent<Text>();
        if (!label) return CommandOutcome::Bad("print text: '" + name + "' has no text");
        events.Write({{"kind", "text"}, {"name", name}, {"text", label->text}});
    } else if (what == "interactable") {
        Ref<Button> button = object->GetComponent<Button>();
        if (!button) return CommandOutcome::Bad("print interactable: '" + name + "' has no button");
        events.Write(
            {{"kind", "interactable"}, {"name", name}, {"interactable", button->IsInteractable()}});
    } else {
        return CommandOutcome::Bad("print: unknown '" + what + "'");
    }
    return CommandOutcome::Ok();
}
