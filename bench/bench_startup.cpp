// Start-up time to the main window on the screen, against a bare toolkit dialog started the
// same way in the same run: each round starts the bare dialog, the program without a question
// file, the program with a 10 000-question file and, for information, the bare dialog with a
// line of Japanese in our font, in turn, and times each from the start of its process to the X
// server's map of its window with the expected caption. The file's load alone (read and parse,
// in this process) is timed in the same round, so that what the file adds beyond its load
// shows. A second case starts the program with a remembered file whose first question is one
// long unbroken run, against a file of short texts. Needs an X server (DISPLAY).

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bank/CQuestion.h"
#include "files/FileBytes.h"
#include "files/QuestionFile.h"
#include "files/SettingsFile.h"
#include "text/CodePage.h"

extern char** environ;

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kFileQuestions = 10000;
constexpr auto kMapTimeout = std::chrono::seconds(30);

// Watches the X server for top-level windows being mapped; under Xvfb, with no window
// manager, they are the root window's children, so their maps reach its substructure.
class MapWatcher {
public:
    MapWatcher() : m_pDisplay(XOpenDisplay(nullptr)) {
        if (!m_pDisplay) return;
        XSelectInput(m_pDisplay, DefaultRootWindow(m_pDisplay), SubstructureNotifyMask);
        XSync(m_pDisplay, False);
        m_pidAtom = XInternAtom(m_pDisplay, "_NET_WM_PID", False);
        m_nameAtom = XInternAtom(m_pDisplay, "_NET_WM_NAME", False);
        m_utf8Atom = XInternAtom(m_pDisplay, "UTF8_STRING", False);
    }
    ~MapWatcher() {
        if (m_pDisplay) XCloseDisplay(m_pDisplay);
    }
    MapWatcher(const MapWatcher&) = delete;
    MapWatcher& operator=(const MapWatcher&) = delete;

    bool IsOpen() const { return m_pDisplay != nullptr; }

    // Until process pid maps a window with the caption: true, or false when the process ends
    // or the time runs out first. Other processes' windows (the test suite shares its server)
    // are passed over.
    bool WaitForMap(pid_t pid, const std::string& caption) {
        const auto deadline = Clock::now() + kMapTimeout;
        while (Clock::now() < deadline) {
            while (XPending(m_pDisplay) > 0) {
                XEvent event;
                XNextEvent(m_pDisplay, &event);
                if (event.type == MapNotify && OwnerOf(event.xmap.window) == pid &&
                    CaptionOf(event.xmap.window) == caption)
                    return true;
            }
            if (waitpid(pid, nullptr, WNOHANG) == pid) return false;
            pollfd fd{ConnectionNumber(m_pDisplay), POLLIN, 0};
            poll(&fd, 1, 50);
        }
        return false;
    }

private:
    std::optional<std::string> Property(Window window, Atom property, Atom type) const {
        Atom actualType = None;
        int nFormat = 0;
        unsigned long nItems = 0, nAfter = 0;
        unsigned char* pData = nullptr;
        if (XGetWindowProperty(m_pDisplay, window, property, 0, 4096, False, type, &actualType,
                               &nFormat, &nItems, &nAfter, &pData) != Success ||
            !pData)
            return std::nullopt;
        std::string value;
        if (actualType == type)
            value.assign(reinterpret_cast<const char*>(pData),
                         nFormat == 8 ? nItems : nItems * sizeof(long));
        XFree(pData);
        return value;
    }
    pid_t OwnerOf(Window window) const {
        const std::optional<std::string> value = Property(window, m_pidAtom, XA_CARDINAL);
        if (!value || value->size() < sizeof(long)) return 0;
        long pid = 0;
        value->copy(reinterpret_cast<char*>(&pid), sizeof(long));
        return static_cast<pid_t>(pid);
    }
    std::string CaptionOf(Window window) const {
        return Property(window, m_nameAtom, m_utf8Atom).value_or("");
    }

    Display* m_pDisplay;
    Atom m_pidAtom = None, m_nameAtom = None, m_utf8Atom = None;
};

// A program to start: its path, the caption of the window it shows, its home folder.
struct Contender {
    std::string path, caption, home;
};

// Seconds from the start of the process to its window's map, and the processor time it used
// up to then (steadier than the former on a busy machine).
struct Start {
    double seconds = 0;
    double cpuSeconds = 0;
};

// The process is killed as soon as the window is there; nullopt when it never came.
std::optional<Start> TimeToMap(MapWatcher& watcher, const Contender& contender) {
    std::vector<std::string> env{"HOME=" + contender.home};
    for (char** p = environ; *p; ++p)
        if (std::string(*p).rfind("HOME=", 0) != 0) env.emplace_back(*p);
    std::vector<char*> envp;
    envp.reserve(env.size() + 1);
    for (std::string& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    std::string arg0 = contender.path;
    char* argv[] = {arg0.data(), nullptr};

    const auto start = Clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, contender.path.c_str(), nullptr, nullptr, argv, envp.data()) != 0)
        return std::nullopt;
    const bool bMapped = watcher.WaitForMap(pid, contender.caption);
    const std::chrono::duration<double> elapsed = Clock::now() - start;
    kill(pid, SIGKILL);
    rusage usage{};
    int status = 0;
    wait4(pid, &status, 0, &usage);
    if (!bMapped) return std::nullopt;
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return Start{elapsed.count(), seconds(usage.ru_utime) + seconds(usage.ru_stime)};
}

// A question file of n questions with Japanese texts of everyday length.
std::string MakeQuestionFile(int nQuestions) {
    const CString question = CodePage::FromUtf8("次の語句の意味として最も適切なものはどれか。");
    const CString comment = CodePage::FromUtf8("「ソフト」は形のないもの。");
    const char* const choices[] = {"ハードウェア", "ソフトウェア", "表計算", "データ構造"};
    std::vector<std::unique_ptr<CQuestion>> questions;
    for (int i = 0; i < nQuestions; ++i) {
        CString q = question;
        q += CString(std::to_string(i));
        questions.push_back(std::make_unique<CQuestion>(
            q, CodePage::FromUtf8(choices[i % 4]), CodePage::FromUtf8(choices[(i + 1) % 4]),
            CodePage::FromUtf8(choices[(i + 2) % 4]), CodePage::FromUtf8(choices[(i + 3) % 4]),
            i % 4, comment, i % 7, i % 3));
    }
    return FormatQuestionFile(questions);
}

// A folder with a copy of the program (the settings file lives beside the program) whose
// settings name a question file of these bytes in the same folder; the contender's caption is
// the file's path.
Contender ProgramWithFile(const fs::path& folder, const std::string& fileBytes,
                          const std::string& home) {
    fs::create_directories(folder);
    fs::copy_file(MERIX_PROGRAM, folder / "merix");
    const std::string questionFile = (folder / "questions.csv").string();
    std::ofstream(questionFile, std::ios::binary) << fileBytes;
    SettingsContents settings{Options(), CString(questionFile)};
    settings.options.reopenFile = true;
    std::ofstream(folder / "merix.ini", std::ios::binary) << FormatSettingsFile(settings);
    return {(folder / "merix").string(), questionFile, home};
}

// Two folders of the program, each with a copy of it (the settings file lives beside the
// program): one without settings, one whose settings name the question file.
class Setup {
public:
    Setup() {
        std::string pattern = (fs::temp_directory_path() / "merix-startup-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        m_root = pattern;
        bare = {BARE_DIALOG_PROGRAM, "bare dialog", m_root.string()};
        bareJapanese = {BARE_JAPANESE_DIALOG_PROGRAM, "bare Japanese dialog", m_root.string()};
        const fs::path noFile = m_root / "no-file";
        const fs::path withFile = m_root / "with-file";
        fs::create_directories(noFile);
        fs::copy_file(MERIX_PROGRAM, noFile / "merix");
        merix = {(noFile / "merix").string(), "MERIX", m_root.string()};
        merixWithFile =
            ProgramWithFile(withFile, MakeQuestionFile(kFileQuestions), m_root.string());
        questionFile = merixWithFile.caption;
    }

    // The program once more, in a folder of its own, with a file of these bytes.
    Contender WithFile(const char* pszFolder, const std::string& fileBytes) const {
        return ProgramWithFile(m_root / pszFolder, fileBytes, m_root.string());
    }
    ~Setup() {
        std::error_code error;
        if (!m_root.empty()) fs::remove_all(m_root, error);
    }
    Setup(const Setup&) = delete;
    Setup& operator=(const Setup&) = delete;

    bool IsReady() const { return !m_root.empty(); }

    Contender bare, merix, merixWithFile, bareJapanese;
    std::string questionFile;

private:
    fs::path m_root;
};

// Seconds to read and parse the question file, as the program does at start-up.
double TimeLoad(const std::string& path) {
    const auto start = Clock::now();
    std::string bytes;
    ReadFileBytes(path.c_str(), bytes);
    auto questions = ParseQuestionFile(bytes);
    benchmark::DoNotOptimize(questions.data());
    const std::chrono::duration<double> elapsed = Clock::now() - start;
    return elapsed.count();
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// The program's folders, once the X server is there to watch; none, with the benchmark skipped,
// where either is missing.
std::unique_ptr<Setup> Prepare(benchmark::State& state, const MapWatcher& watcher) {
    if (!watcher.IsOpen()) {
        state.SkipWithError("no X display");
        return nullptr;
    }
    auto pSetup = std::make_unique<Setup>();
    if (!pSetup->IsReady()) {
        state.SkipWithError("no temporary folder");
        return nullptr;
    }
    return pSetup;
}

// Starts each contender once untimed, so that the page cache and the server's first-client work
// are warm; false, with the benchmark skipped, where one maps no window.
template <std::size_t N>
bool WarmUp(benchmark::State& state, MapWatcher& watcher, const Contender* const (&contenders)[N]) {
    for (const Contender* c : contenders)
        if (!TimeToMap(watcher, *c)) {
            state.SkipWithError(("no window mapped by " + c->path).c_str());
            return false;
        }
    return true;
}

// The time is the program's without a file. Counters, medians over the rounds: each
// contender's milliseconds, "ratio" = program / bare dialog, "file_ratio" = (program with the
// file - the file's load) / bare dialog, and "cpu_ratio", "cpu_file_ratio" the same for the
// processor time used up to the map. For information, "jp_ratio" and "cpu_jp_ratio" set the
// program against the bare dialog with Japanese text.
void BM_StartupToMappedWindow(benchmark::State& state) {
    MapWatcher watcher;
    const std::unique_ptr<Setup> pSetup = Prepare(state, watcher);
    if (!pSetup) return;
    const Setup& setup = *pSetup;
    const Contender* contenders[] = {&setup.bare, &setup.merix, &setup.merixWithFile,
                                     &setup.bareJapanese};
    constexpr int kContenders = static_cast<int>(std::size(contenders));
    if (!WarmUp(state, watcher, contenders)) return;
    TimeLoad(setup.questionFile);

    std::vector<double> bare, merix, withFile, load, ratio, fileRatio, cpuRatio, cpuFileRatio;
    std::vector<double> bareJapanese, jpRatio, cpuJpRatio;
    int nRound = 0;
    while (state.KeepRunning()) {
        // The order turns each round, so that none always follows the same one.
        std::optional<Start> starts[kContenders];
        for (int i = 0; i < kContenders; ++i) {
            const int c = (nRound + i) % kContenders;
            starts[c] = TimeToMap(watcher, *contenders[c]);
        }
        ++nRound;
        const double tLoad = TimeLoad(setup.questionFile);
        if (!std::all_of(std::begin(starts), std::end(starts),
                         [](const std::optional<Start>& s) { return s.has_value(); })) {
            state.SkipWithError("a window was not mapped");
            return;
        }
        const Start& b = *starts[0];
        const Start& m = *starts[1];
        const Start& f = *starts[2];
        const Start& j = *starts[3];
        state.SetIterationTime(m.seconds);
        bare.push_back(b.seconds * 1e3);
        merix.push_back(m.seconds * 1e3);
        withFile.push_back(f.seconds * 1e3);
        load.push_back(tLoad * 1e3);
        ratio.push_back(m.seconds / b.seconds);
        fileRatio.push_back((f.seconds - tLoad) / b.seconds);
        cpuRatio.push_back(m.cpuSeconds / b.cpuSeconds);
        cpuFileRatio.push_back((f.cpuSeconds - tLoad) / b.cpuSeconds);
        bareJapanese.push_back(j.seconds * 1e3);
        jpRatio.push_back(m.seconds / j.seconds);
        cpuJpRatio.push_back(m.cpuSeconds / j.cpuSeconds);
    }
    state.counters["bare_ms"] = Median(bare);
    state.counters["merix_ms"] = Median(merix);
    state.counters["file_ms"] = Median(withFile);
    state.counters["load_ms"] = Median(load);
    state.counters["ratio"] = Median(ratio);
    state.counters["file_ratio"] = Median(fileRatio);
    state.counters["cpu_ratio"] = Median(cpuRatio);
    state.counters["cpu_file_ratio"] = Median(cpuFileRatio);
    state.counters["jp_bare_ms"] = Median(bareJapanese);
    state.counters["jp_ratio"] = Median(jpRatio);
    state.counters["cpu_jp_ratio"] = Median(cpuJpRatio);
}

BENCHMARK(BM_StartupToMappedWindow)->UseManualTime()->Unit(benchmark::kMillisecond);

// A question file of a few questions whose first question and comment are one unbroken run of
// this many "x", as a web address or a base64 block can be; its other texts are short.
std::string MakeLongRunFile(int nRun) {
    const CString run(std::string(static_cast<size_t>(nRun), 'x'));
    std::vector<std::unique_ptr<CQuestion>> questions;
    questions.push_back(std::make_unique<CQuestion>(run, "a", "b", "c", "d", 0, run, 0, 0));
    for (int i = 0; i < 3; ++i)
        questions.push_back(std::make_unique<CQuestion>("short", "a", "b", "c", "d", 0, "c", 0, 0));
    return FormatQuestionFile(questions);
}

// Start-up with a remembered file whose first question is one long unbroken run, against the
// same start with a file of short texts, in turn in each round. The time is the long run's;
// counters: "short_ms", "long_ms", "ratio" = long / short and "cpu_ratio" the same for the
// processor time used up to the map, medians over the rounds.
void BM_StartupWithLongRun(benchmark::State& state) {
    MapWatcher watcher;
    const std::unique_ptr<Setup> pSetup = Prepare(state, watcher);
    if (!pSetup) return;
    const Contender shortTexts = pSetup->WithFile("short-texts", MakeLongRunFile(5));
    const Contender longRun =
        pSetup->WithFile("long-run", MakeLongRunFile(static_cast<int>(state.range(0))));
    const Contender* const contenders[] = {&shortTexts, &longRun};
    if (!WarmUp(state, watcher, contenders)) return;
    std::vector<double> shortMs, longMs, ratio, cpuRatio;
    bool bLongFirst = false;
    while (state.KeepRunning()) {
        std::optional<Start> s, l;
        if (bLongFirst) l = TimeToMap(watcher, longRun);
        s = TimeToMap(watcher, shortTexts);
        if (!bLongFirst) l = TimeToMap(watcher, longRun);
        bLongFirst = !bLongFirst;
        if (!s || !l) {
            state.SkipWithError("a window was not mapped");
            return;
        }
        state.SetIterationTime(l->seconds);
        shortMs.push_back(s->seconds * 1e3);
        longMs.push_back(l->seconds * 1e3);
        ratio.push_back(l->seconds / s->seconds);
        cpuRatio.push_back(l->cpuSeconds / s->cpuSeconds);
    }
    state.counters["short_ms"] = Median(shortMs);
    state.counters["long_ms"] = Median(longMs);
    state.counters["ratio"] = Median(ratio);
    state.counters["cpu_ratio"] = Median(cpuRatio);
}

BENCHMARK(BM_StartupWithLongRun)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
