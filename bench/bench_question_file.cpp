// Loading speed of the question file, against a plain memchr scan of the same bytes; saving
// speed against writing and syncing the same bytes; a weak-first draw, the most-missed list and
// its following of one test answer against loading the bank.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bank/CMerixData.h"
#include "bank/CQuestion.h"
#include "bank/MissedList.h"
#include "bank/TestBookkeeping.h"
#include "files/QuestionFile.h"
#include "files/SafeFile.h"
#include "text/CodePage.h"

namespace {

// Japanese drill texts in the program's code page, converted once.
struct Words {
    std::vector<CString> stems, nouns, endings, choices, comments;

    Words() {
        for (const char* s : {"次の", "下線部", "空欄に入る", "文中の", "最も適切な", "[表示]の"})
            stems.push_back(CodePage::FromUtf8(s));
        for (const char* s : {"語句", "ソフトウェア", "コーヒー", "評価", "データ構造", "表現",
                              "アルゴリズム", "#能力", "構成要素"})
            nouns.push_back(CodePage::FromUtf8(s));
        for (const char* s : {"として正しいものはどれか。", "の意味を選べ。", "はどれか。",
                              "に当てはまるものを選びなさい。"})
            endings.push_back(CodePage::FromUtf8(s));
        for (const char* s : {"ハードウェア", "ソース", "表計算", "ゾーン", "メモリー", "評定",
                              "十進数", "オブジェクト", "ー", "テスト"})
            choices.push_back(CodePage::FromUtf8(s));
        for (const char* s : {"「ソフト」は形のないもの。", "表は行と列からなる。",
                              "評価は最後に行う。", "コーヒーの語源はアラビア語。"})
            comments.push_back(CodePage::FromUtf8(s));
    }
};

// A written file of n questions, about 110 bytes a record with nRepeat 1 (each text written
// nRepeat times over: 3 gives about 280); one question in ten has a line break.
std::string MakeFile(int nRecords, int nRepeat) {
    static const Words words;
    std::mt19937 random(12345);
    auto pick = [&random, nRepeat](const std::vector<CString>& list) {
        const CString& text =
            list[std::uniform_int_distribution<size_t>(0, list.size() - 1)(random)];
        CString repeated;
        for (int i = 0; i < nRepeat; ++i) repeated += text;
        return repeated;
    };
    std::string file;
    std::vector<std::unique_ptr<CQuestion>> batch;
    for (int i = 0; i < nRecords; ++i) {
        CString question = pick(words.stems) + pick(words.nouns) + pick(words.endings);
        if (i % 10 == 0) question += "\r\n(2)";
        const int nAnswered = static_cast<int>(random() % 40);
        batch.push_back(std::make_unique<CQuestion>(
            question, pick(words.choices), pick(words.choices), pick(words.choices),
            pick(words.choices), static_cast<int>(random() % 4), pick(words.comments), nAnswered,
            nAnswered / 2));
        if (batch.size() == 1000 || i + 1 == nRecords) {
            file += FormatQuestionFile(batch);
            batch.clear();
        }
    }
    return file;
}

// Generated once per size and kept for the whole run.
const std::string& FileOf(int nRecords, int nRepeat = 1) {
    static std::map<std::pair<int, int>, std::string> files;
    const std::pair<int, int> key(nRecords, nRepeat);
    auto it = files.find(key);
    if (it == files.end()) it = files.emplace(key, MakeFile(nRecords, nRepeat)).first;
    return it->second;
}

void SetCounters(benchmark::State& state, const std::string& file) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(file.size()));
    state.counters["records"] = static_cast<double>(state.range(0));
    state.counters["bytes/record"] =
        static_cast<double>(file.size()) / static_cast<double>(state.range(0));
}

// A load as the program does it: the bank's memory comes fresh from the kernel, as at the first
// load and after a large bank has been cleared (the previous bank is freed and the heap trimmed
// outside the timing, so that every size pays alike).
void BM_ParseQuestionFile(benchmark::State& state) {
    const std::string& file = FileOf(static_cast<int>(state.range(0)));
    std::vector<std::unique_ptr<CQuestion>> questions;
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        std::vector<std::unique_ptr<CQuestion>>().swap(questions);
        malloc_trim(0);
        state.ResumeTiming();
        questions = ParseQuestionFile(file);
        benchmark::DoNotOptimize(questions.data());
    }
    SetCounters(state, file);
}

// The floor: finding every line feed and nothing else.
void BM_MemchrLineFeeds(benchmark::State& state) {
    const std::string& file = FileOf(static_cast<int>(state.range(0)));
    for ([[maybe_unused]] auto _ : state) {
        size_t nLines = 0;
        const char* p = file.data();
        const char* const end = p + file.size();
        while (const void* lf = std::memchr(p, '\n', static_cast<size_t>(end - p))) {
            ++nLines;
            p = static_cast<const char*>(lf) + 1;
        }
        benchmark::DoNotOptimize(nLines);
    }
    SetCounters(state, file);
}

// The reader's own work: a heap padded so that it keeps its memory between iterations, so no
// page is faulted in during the timing. Runs last: the padding stays for the process.
void BM_ParseQuestionFileWarmHeap(benchmark::State& state) {
    static const int kPadded = mallopt(M_TOP_PAD, 256 << 20);
    benchmark::DoNotOptimize(kPadded);
    const std::string& file = FileOf(static_cast<int>(state.range(0)));
    {
        auto warmUp = ParseQuestionFile(file);  // grows the heap once, outside the timing
    }
    for ([[maybe_unused]] auto _ : state) {
        auto questions = ParseQuestionFile(file);
        benchmark::DoNotOptimize(questions.data());
    }
    SetCounters(state, file);
}

double SecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The floor of a save: the same bytes written to a new file and synced, nothing else.
void WriteAndSync(const std::string& path, const std::string& bytes) {
    ::unlink(path.c_str());
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) std::abort();
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) std::abort();
        done += static_cast<size_t>(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) std::abort();
}

// Times ours against the floor in interleaved rounds, after one untimed run of each, and reports
// the median of the rounds' ratios as "<name>/floor" with the mean times. before runs ahead of
// each round, outside the timing.
void CompareWithFloor(
    benchmark::State& state, const char* name, const std::function<void()>& ours,
    const std::function<void()>& floor, const std::function<void()>& before = [] {}) {
    ours();
    floor();
    std::vector<double> ratios;
    double oursSeconds = 0;
    double floorSeconds = 0;
    for ([[maybe_unused]] auto _ : state) {
        state.PauseTiming();
        before();
        state.ResumeTiming();
        const bool bFloorFirst = ratios.size() % 2 == 0;
        const double first = SecondsOf(bFloorFirst ? floor : ours);
        const double second = SecondsOf(bFloorFirst ? ours : floor);
        const double oursTime = bFloorFirst ? second : first;
        const double floorTime = bFloorFirst ? first : second;
        ratios.push_back(oursTime / floorTime);
        oursSeconds += oursTime;
        floorSeconds += floorTime;
    }
    std::sort(ratios.begin(), ratios.end());
    const auto rounds = static_cast<double>(ratios.size());
    state.counters[std::string(name) + "/floor"] = ratios.empty() ? 0 : ratios[ratios.size() / 2];
    state.counters[std::string(name) + "_ms"] = rounds > 0 ? oursSeconds / rounds * 1000 : 0;
    state.counters["floor_ms"] = rounds > 0 ? floorSeconds / rounds * 1000 : 0;
}

// A folder of its own, in the working folder, for one benchmark's files; removed with them.
class ScratchFolder {
public:
    ScratchFolder() {
        if (::mkdtemp(m_name.data()) == nullptr) std::abort();
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_name, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::string Path(const char* pszName) const { return m_name + "/" + pszName; }

private:
    std::string m_name = "merix-bench-XXXXXX";
};

// write, which puts the file's bytes at the path it is given, against the floor's write and sync
// of the same bytes, in the same folder.
void WriteAgainstFloor(benchmark::State& state, const char* name, const std::string& file,
                       const std::function<void(const std::string&)>& write) {
    const ScratchFolder folder;
    const std::string target = folder.Path("bank.csv");
    const std::string floorFile = folder.Path("floor.csv");
    CompareWithFloor(
        state, name, [&] { write(target); }, [&] { WriteAndSync(floorFile, file); });
    SetCounters(state, file);
}

// A save as the program makes it (the bank formatted a piece at a time, each piece written
// safely as it is ready).
void BM_SaveAgainstWriteSyncFloor(benchmark::State& state) {
    const std::string& file = FileOf(static_cast<int>(state.range(0)));
    const auto questions = ParseQuestionFile(file);
    WriteAgainstFloor(state, "save", file, [&questions](const std::string& target) {
        if (WriteQuestionFile(target.c_str(), questions)) std::abort();
    });
}

// The bank of range(0) questions in UTF-8 without a byte order mark, read in that code page.
std::vector<std::unique_ptr<CQuestion>> Utf8Bank(benchmark::State& state, std::string& utf8) {
    utf8 = CodePage::ToUtf8(CString(FileOf(static_cast<int>(state.range(0)))));
    CodePage::Use(CodePage::Kind::Utf8);
    return ParseQuestionFile(utf8);
}

// The same bank in UTF-8, which the writer first formats once for the code page detector, to
// learn whether the file would read back as CP932 and needs a mark.
void BM_SaveUtf8AgainstWriteSyncFloor(benchmark::State& state) {
    std::string utf8;
    const auto questions = Utf8Bank(state, utf8);
    WriteAgainstFloor(state, "save", utf8, [&questions](const std::string& target) {
        if (WriteQuestionFile(target.c_str(), questions)) std::abort();
    });
    CodePage::Use(CodePage::Kind::Cp932);
}

// That first pass alone against the whole UTF-8 save: its share of the save's time.
void BM_Utf8MarkCheckAgainstSave(benchmark::State& state) {
    std::string utf8;
    const auto questions = Utf8Bank(state, utf8);
    const ScratchFolder folder;
    const std::string target = folder.Path("bank.csv");
    CompareWithFloor(
        state, "mark_check", [&questions] { benchmark::DoNotOptimize(AddsUtf8Mark(questions)); },
        [&] {
            if (WriteQuestionFile(target.c_str(), questions)) std::abort();
        });
    SetCounters(state, utf8);
    CodePage::Use(CodePage::Kind::Cp932);
}

// The safe save's own steps (a new unnamed file, its owner and mode, the link, the rename and
// the folder's sync) on bytes already formatted.
void BM_SafeWriteAgainstWriteSyncFloor(benchmark::State& state) {
    const std::string& file = FileOf(static_cast<int>(state.range(0)));
    WriteAgainstFloor(state, "safe_write", file, [&file](const std::string& target) {
        if (WriteFileReplacing(target.c_str(), file)) std::abort();
    });
}

// The floor of a load: the file read whole into fresh memory and its lines counted.
size_t ReadAndCountLines(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) std::abort();
    struct stat st {};
    if (::fstat(fd, &st) != 0) std::abort();
    const auto size = static_cast<size_t>(st.st_size);
    // Not zero-filled: the read fills it.
    const std::unique_ptr<char[]> bytes(new char[size]);
    for (size_t done = 0; done < size;) {
        const ssize_t n = ::read(fd, bytes.get() + done, size - done);
        if (n <= 0) std::abort();
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    size_t nLines = 0;
    for (const char* p = bytes.get();
         const void* lf = std::memchr(p, '\n', static_cast<size_t>(bytes.get() + size - p));
         p = static_cast<const char*>(lf) + 1)
        ++nLines;
    return nLines;
}

// A load as the program makes it (read in blocks, parsed as read, into a fresh bank) against
// the floor, from the same file with a warm page cache.
void LoadAgainstReadFloor(benchmark::State& state, const std::string& file) {
    const ScratchFolder folder;
    const std::string path = folder.Path("bank.csv");
    WriteAndSync(path, file);
    QuestionFileContents contents;
    const std::function<void()> load = [&] {
        if (!ReadQuestionFile(path.c_str(), contents)) std::abort();
    };
    const std::function<void()> floor = [&] { benchmark::DoNotOptimize(ReadAndCountLines(path)); };
    // Each load fills a fresh bank: the previous one freed and the heap trimmed.
    const std::function<void()> freshMemory = [&] {
        std::vector<std::unique_ptr<CQuestion>>().swap(contents.questions);
        malloc_trim(0);
    };
    CompareWithFloor(state, "load", load, floor, freshMemory);
    SetCounters(state, file);
}

// Work on the most-missed list of a loaded bank of range(0) questions, with the texts of a
// window's worth of rows made as the list draws them, against loading the same bank.
void MissedListAgainstLoad(benchmark::State& state, const char* name,
                           const std::function<void(MissedList&, CMerixData&)>& work) {
    const ScratchFolder folder;
    const std::string path = folder.Path("bank.csv");
    WriteAndSync(path, FileOf(static_cast<int>(state.range(0))));
    CMerixData data;
    QuestionFileContents contents;
    if (!ReadQuestionFile(path.c_str(), contents)) std::abort();
    for (auto& question : contents.questions) data.AddQuestion(question.release());
    MissedList list;
    list.Build(data);
    const std::function<void()> ours = [&] {
        work(list, data);
        constexpr size_t kRowsInSight = 20;
        for (size_t i = 0; i < kRowsInSight && i < list.Rows().size(); ++i)
            benchmark::DoNotOptimize(MissedRowText(*data.GetQuestion(list.Rows()[i].nIndex)));
    };
    const std::function<void()> load = [&] {
        if (!ReadQuestionFile(path.c_str(), contents)) std::abort();
    };
    const std::function<void()> freshMemory = [&] {
        std::vector<std::unique_ptr<CQuestion>>().swap(contents.questions);
        malloc_trim(0);
    };
    CompareWithFloor(state, name, ours, load, freshMemory);
    state.counters["rows"] = static_cast<double>(list.Rows().size());
}

// The list filled: its rows built and ordered by miss score.
void BM_MissedListAgainstLoad(benchmark::State& state) {
    MissedListAgainstLoad(state, "missed_list",
                          [](MissedList& list, CMerixData& data) { list.Build(data); });
}

// One test answer with the list open: a random question's counts change and its row alone
// moves to its place.
void BM_MissedListAnswerAgainstLoad(benchmark::State& state) {
    std::mt19937 random(99);
    MissedListAgainstLoad(state, "answer", [&random](MissedList& list, CMerixData& data) {
        const auto nIndex =
            static_cast<int>(random() % static_cast<unsigned>(data.GetQuestionCount()));
        data.GetQuestion(nIndex)->CountAnswer(random() % 2 == 0);
        list.Update(nIndex, data);
    });
}

void BM_LoadAgainstReadFloor(benchmark::State& state) {
    LoadAgainstReadFloor(state, FileOf(static_cast<int>(state.range(0))));
}

// The same file in UTF-8, which the code page detector looks at in full.
void BM_LoadUtf8AgainstReadFloor(benchmark::State& state) {
    static std::map<int, std::string> files;
    const int nRecords = static_cast<int>(state.range(0));
    auto it = files.find(nRecords);
    if (it == files.end())
        it = files.emplace(nRecords, CodePage::ToUtf8(CString(FileOf(nRecords)))).first;
    LoadAgainstReadFloor(state, it->second);
}

// A weak-first draw as the Test command makes it (every question's miss score, the shuffle for
// ties, the first k in order) of range(1) questions, against loading the same bank.
void BM_WeakFirstDrawAgainstLoad(benchmark::State& state) {
    const std::string& file = FileOf(static_cast<int>(state.range(0)));
    const ScratchFolder folder;
    const std::string path = folder.Path("bank.csv");
    WriteAndSync(path, file);
    QuestionFileContents loaded;
    if (!ReadQuestionFile(path.c_str(), loaded)) std::abort();
    CMerixData data;
    data.m_questions = std::move(loaded.questions);

    unsigned seed = 0;
    const std::function<void()> draw = [&] {
        DrawTest(data, static_cast<unsigned>(state.range(1)), ++seed, true);
        benchmark::DoNotOptimize(data.m_testOrder.data());
    };
    QuestionFileContents contents;
    const std::function<void()> load = [&] {
        if (!ReadQuestionFile(path.c_str(), contents)) std::abort();
    };
    const std::function<void()> freshMemory = [&] {
        std::vector<std::unique_ptr<CQuestion>>().swap(contents.questions);
        malloc_trim(0);
    };
    CompareWithFloor(state, "weak_draw", draw, load, freshMemory);
    SetCounters(state, file);
}

// A line "<key> <n> kB" of this process's status, in kB.
long StatusKb(const std::string& key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.compare(0, key.size(), key) == 0) return std::atol(line.c_str() + key.size());
    return -1;
}

// The peak memory a load adds, against the file's size: measured in a child process whose
// peak is reset after the fork, so that the generated file and the benchmark's own memory do
// not count.
void BM_LoadPeakMemory(benchmark::State& state) {
    const std::string& file =
        FileOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const ScratchFolder folder;
    const std::string path = folder.Path("bank.csv");
    WriteAndSync(path, file);
    double peakRatio = 0;
    for ([[maybe_unused]] auto _ : state) {
        int fds[2];
        if (::pipe(fds) != 0) std::abort();
        const pid_t pid = ::fork();
        if (pid < 0) std::abort();
        if (pid == 0) {
            malloc_trim(0);
            std::ofstream("/proc/self/clear_refs") << "5";  // resets the peak to the current size
            const long before = StatusKb("VmRSS:");
            QuestionFileContents contents;
            if (!ReadQuestionFile(path.c_str(), contents)) ::_exit(1);
            const long grown = StatusKb("VmHWM:") - before;
            const bool bSent = ::write(fds[1], &grown, sizeof grown) == sizeof grown;
            ::_exit(bSent ? 0 : 1);
        }
        ::close(fds[1]);
        long grown = 0;
        const bool bRead = ::read(fds[0], &grown, sizeof grown) == sizeof grown;
        ::close(fds[0]);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!bRead || !WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
        peakRatio = static_cast<double>(grown) * 1024 / static_cast<double>(file.size());
    }
    state.counters["peak/file"] = peakRatio;
    SetCounters(state, file);
}

BENCHMARK(BM_ParseQuestionFile)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemchrLineFeeds)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadAgainstReadFloor)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MissedListAgainstLoad)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MissedListAnswerAgainstLoad)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadUtf8AgainstReadFloor)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveAgainstWriteSyncFloor)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveUtf8AgainstWriteSyncFloor)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf8MarkCheckAgainstSave)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SafeWriteAgainstWriteSyncFloor)->Arg(100000)->Unit(benchmark::kMillisecond);
// The second argument makes the texts longer: {n, 3} gives about 280-byte records.
BENCHMARK(BM_LoadPeakMemory)
    ->Args({100000, 1})
    ->Args({1000000, 1})
    ->Args({1000000, 3})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
// The second argument is the test's size: a usual one, and the whole bank.
BENCHMARK(BM_WeakFirstDrawAgainstLoad)
    ->Args({1000000, 10})
    ->Args({1000000, 1000000})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseQuestionFileWarmHeap)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
