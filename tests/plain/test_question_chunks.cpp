// The room of the questions the reader makes: carved out of chunks, each chunk freed once, when
// the last question in it has gone, whatever the order; the texts of the others untouched.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <numeric>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "bank/CMerixData.h"
#include "bank/CQuestion.h"
#include "bank/QuestionChunks.h"
#include "files/QuestionFile.h"

namespace {

using Texts = std::array<std::string, 6>;  // question, choices (A) to (D), comment

// Question i: texts of its own, the question text nPad bytes longer.
Texts TextsOf(size_t i, size_t nPad) {
    const std::string n = std::to_string(i);
    return {"Q" + n + std::string(nPad, 'x'), "A" + n, "B" + n, "C" + n, "D" + n, "note " + n};
}

struct ReadBank {
    std::vector<Texts> texts;
    std::vector<std::unique_ptr<CQuestion>> questions;
};

// The questions of a written file, question i padded by pads(i) bytes.
template <class Pads>
ReadBank Read(size_t nQuestions, Pads pads) {
    ReadBank bank;
    std::string file;
    for (size_t i = 0; i < nQuestions; ++i) {
        bank.texts.push_back(TextsOf(i, pads(i)));
        const Texts& t = bank.texts.back();
        file += "\"" + t[0] + "\",\"" + t[1] + "\",\"" + t[2] + "\",\"" + t[3] + "\",\"" + t[4] +
                "\"," + std::to_string(i % 4) + ",\"" + t[5] + "\"," + std::to_string(i) + "," +
                std::to_string(i / 2) + "\r\n";
    }
    bank.questions = ParseQuestionFile(file);
    return bank;
}

void ExpectIntact(const CQuestion& q, const Texts& t, size_t i) {
    SCOPED_TRACE("question " + std::to_string(i));
    EXPECT_EQ(q.m_strQuestion.view(), t[0]);
    for (int c = 0; c < 4; ++c) EXPECT_EQ(q.m_strChoice[c].view(), t[static_cast<size_t>(c) + 1]);
    EXPECT_EQ(q.m_strComment.view(), t[5]);
    EXPECT_EQ(q.m_nAnswer, static_cast<int>(i % 4));
    EXPECT_EQ(q.m_nAnswered, static_cast<int>(i));
    EXPECT_EQ(q.m_nCorrect, static_cast<int>(i / 2));
}

// Whether the reader carves the question from a chunk: a longer one is held apart, its block
// shared with the pages.
bool IsCarved(const Texts& t) {
    size_t nBlock = 1;
    for (const std::string& text : t) nBlock += text.size() + 1;
    return nBlock < CQuestion::kSharedBlockBytes;
}

// The chunks the questions still alive lie in, told by their addresses: what the process must
// hold, beyond what it held before, after every deletion.
class ChunkModel {
public:
    void Add(const void* p) { ++m_inChunk[ChunkOf(p)]; }
    void Remove(const void* p) {
        const auto it = m_inChunk.find(ChunkOf(p));
        if (--it->second == 0) m_inChunk.erase(it);
    }
    size_t Chunks() const { return m_inChunk.size(); }

private:
    static uintptr_t ChunkOf(const void* p) {
        return reinterpret_cast<uintptr_t>(p) / QuestionChunks::kChunkBytes;
    }
    std::map<uintptr_t, int> m_inChunk;
};

// Deletes the questions one at a time in order, checking after each that exactly the chunks of
// the questions left are held, and that the nearest questions left, on both sides, are intact
// (all of them half-way).
void DeleteOneByOne(ReadBank& bank, const std::vector<size_t>& order, size_t nBefore) {
    ChunkModel model;
    std::set<size_t> left;
    for (size_t i = 0; i < bank.questions.size(); ++i) {
        if (IsCarved(bank.texts[i])) model.Add(bank.questions[i].get());
        left.insert(i);
    }
    ASSERT_EQ(QuestionChunks::LiveChunks() - nBefore, model.Chunks());
    for (const size_t i : order) {
        if (IsCarved(bank.texts[i])) model.Remove(bank.questions[i].get());
        bank.questions[i].reset();
        left.erase(i);
        ASSERT_EQ(QuestionChunks::LiveChunks() - nBefore, model.Chunks()) << "after " << i;
        const auto next = left.lower_bound(i);
        if (next != left.end()) ExpectIntact(*bank.questions[*next], bank.texts[*next], *next);
        if (next != left.begin())
            ExpectIntact(*bank.questions[*std::prev(next)], bank.texts[*std::prev(next)],
                         *std::prev(next));
        if (left.size() == order.size() / 2)
            for (const size_t j : left) ExpectIntact(*bank.questions[j], bank.texts[j], j);
    }
    EXPECT_EQ(QuestionChunks::LiveChunks(), nBefore);
}

std::vector<size_t> Order(const char* how, size_t n) {
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t{0});
    const std::string kind = how;
    if (kind == "back to front") std::reverse(order.begin(), order.end());
    if (kind == "random") std::shuffle(order.begin(), order.end(), std::mt19937(7));
    if (kind == "every other, then the rest")
        std::stable_partition(order.begin(), order.end(), [](size_t i) { return i % 2 == 0; });
    return order;
}

const char* const kOrders[] = {"front to back", "back to front", "random",
                               "every other, then the rest"};

}  // namespace

// Some 6 MB of questions, a few chunks' worth, of sizes that end rooms all over a chunk.
TEST(QuestionChunks, EveryChunkIsFreedOnceWithItsLastQuestionInAnyOrder) {
    const auto pads = [](size_t i) { return 1000 + i * 7 % 1200; };
    for (const char* how : kOrders) {
        SCOPED_TRACE(how);
        const size_t nBefore = QuestionChunks::LiveChunks();
        ReadBank bank = Read(4000, pads);
        ASSERT_EQ(bank.questions.size(), 4000U);
        EXPECT_GE(QuestionChunks::LiveChunks() - nBefore, 3U);
        DeleteOneByOne(bank, Order(how, bank.questions.size()), nBefore);
    }
    const size_t nBefore = QuestionChunks::LiveChunks();
    {
        const ReadBank all = Read(4000, pads);
        EXPECT_GE(QuestionChunks::LiveChunks() - nBefore, 3U);
    }
    EXPECT_EQ(QuestionChunks::LiveChunks(), nBefore) << "all at once";
}

// A question too large for a chunk gets one of its own; the chunk under way goes on after it.
TEST(QuestionChunks, ALongQuestionIsHeldApartFromTheChunks) {
    constexpr size_t kChunk = QuestionChunks::kChunkBytes;
    const size_t bigSizes[] = {CQuestion::kSharedBlockBytes - 40, CQuestion::kSharedBlockBytes,
                               kChunk - 200, kChunk, 3 * kChunk + 5};
    for (const size_t nBig : bigSizes) {
        for (const char* how : kOrders) {
            SCOPED_TRACE(std::to_string(nBig) + ", " + how);
            const size_t nBefore = QuestionChunks::LiveChunks();
            ReadBank bank = Read(7, [nBig](size_t i) { return i == 1 || i == 4 ? nBig : 10; });
            ASSERT_EQ(bank.questions.size(), 7U);
            for (size_t i = 0; i < 7; ++i) ExpectIntact(*bank.questions[i], bank.texts[i], i);
            DeleteOneByOne(bank, Order(how, 7), nBefore);
        }
    }
}

TEST(QuestionChunks, ABankMixesEditedAndReadQuestions) {
    const size_t nBefore = QuestionChunks::LiveChunks();
    ReadBank bank = Read(3000, [](size_t i) { return 900 + i % 300; });
    {
        CMerixData data;
        for (auto& question : bank.questions) data.AddQuestion(question.release());
        const size_t nHeld = QuestionChunks::LiveChunks() - nBefore;
        data.InsertQuestion(0, new CQuestion("first", "a", "b", "c", "d", 1, "made"));
        data.InsertQuestion(1500, new CQuestion("middle", "a", "b", "c", "d", 2, "made"));
        data.InsertQuestion(data.GetQuestionCount(), new CQuestion("last", "", "", "", "", 3, ""));
        data.RemoveQuestion(1500);  // the middle one, made by the edit page
        data.RemoveQuestion(2);     // read question 1
        EXPECT_EQ(QuestionChunks::LiveChunks() - nBefore, nHeld);
        data.RemoveQuestion(1);  // read question 0: its chunk holds others
        EXPECT_EQ(QuestionChunks::LiveChunks() - nBefore, nHeld);

        ASSERT_EQ(data.GetQuestionCount(), 3000);
        EXPECT_EQ(data.GetQuestion(0)->m_strQuestion, "first");
        EXPECT_EQ(data.GetQuestion(0)->m_nAnswered, 0);
        EXPECT_EQ(data.GetQuestion(2999)->m_strQuestion, "last");
        EXPECT_TRUE(data.GetQuestion(2999)->m_strChoice[3].IsEmpty());
        for (int n = 1; n < 2999; ++n) {
            const auto i = static_cast<size_t>(n) + 1;
            ExpectIntact(*data.GetQuestion(n), bank.texts[i], i);
        }
        data.ClearQuestions();
        EXPECT_EQ(data.GetQuestionCount(), 0);
        EXPECT_EQ(QuestionChunks::LiveChunks(), nBefore);
    }
    EXPECT_EQ(QuestionChunks::LiveChunks(), nBefore);
}

// Rooms are aligned and apart; a chunk that rooms have all left stays while its carver may
// still carve there, also after the carver has moved.
TEST(QuestionChunks, RoomsAreAlignedAndApartAndTheCarverHoldsItsChunk) {
    const size_t nBefore = QuestionChunks::LiveChunks();
    QuestionChunks chunks;
    std::vector<std::pair<unsigned char*, size_t>> rooms;
    for (size_t i = 0; i < 30000; ++i) {
        const size_t n = 1 + i * 37 % 301;
        auto* const room = static_cast<unsigned char*>(chunks.Carve(n));
        ASSERT_EQ(reinterpret_cast<uintptr_t>(room) % QuestionChunks::kAlignment, 0U);
        std::memset(room, static_cast<int>(i % 251), n);
        rooms.emplace_back(room, n);
    }
    EXPECT_GE(QuestionChunks::LiveChunks() - nBefore, 3U);
    for (size_t i = 0; i < rooms.size(); ++i) {
        const auto [room, n] = rooms[i];
        ASSERT_EQ(std::count(room, room + n, static_cast<unsigned char>(i % 251)),
                  static_cast<std::ptrdiff_t>(n))
            << "room " << i;
    }
    for (const auto& [room, n] : rooms) QuestionChunks::Free(room, n);
    EXPECT_EQ(QuestionChunks::LiveChunks() - nBefore, 1U) << "the chunk under way";

    QuestionChunks moved(std::move(chunks));
    void* const room = moved.Carve(8);
    QuestionChunks::Free(room, 8);
    EXPECT_EQ(QuestionChunks::LiveChunks() - nBefore, 1U);
    chunks = std::move(moved);
    EXPECT_EQ(QuestionChunks::LiveChunks() - nBefore, 1U);
    chunks = QuestionChunks();
    EXPECT_EQ(QuestionChunks::LiveChunks(), nBefore);
}

#if defined(__SANITIZE_ADDRESS__)
TEST(QuestionChunksDeathTest, RoomNotCarvedOrGivenBackIsNotToBeRead) {
    QuestionChunks chunks;
    auto* const kept = static_cast<volatile char*>(chunks.Carve(64));
    auto* const gone = static_cast<volatile char*>(chunks.Carve(64));
    QuestionChunks::Free(const_cast<char*>(gone), 64);
    EXPECT_DEATH(static_cast<void>(gone[0]), "use-after-poison");
    // Past the latest room's scratch, which its maker may write over.
    kept[128] = 'x';
    EXPECT_DEATH(static_cast<void>(kept[128 + QuestionChunks::kScratchBytes]), "use-after-poison");
    QuestionChunks::Free(const_cast<char*>(kept), 64);
}
#endif

namespace {

// What a page holds of a read question: prefix and the text, shared with the question's block
// when it is long; either way it reads the same after the question is gone.
TEST(QuestionChunks, APageSharesALongQuestionsTextsThatOutliveIt) {
    const struct {
        const char* name;
        size_t nPad;
        bool bShared;
    } kCases[] = {
        {"short", 10, false},
        {"long", CQuestion::kSharedBlockBytes, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ReadBank bank = Read(2, [&c](size_t i) { return i == 1 ? c.nPad : 0; });
        const CQuestion& q = *bank.questions[1];
        const CString answerPage = q.ShareText(q.m_strQuestion, " ");
        const CString editPage = q.ShareText(q.m_strQuestion);
        const CString comment = q.ShareText(q.m_strComment);
        const CString choice = q.ShareText(q.m_strChoice[2], "(C)");  // no such bytes before it
        EXPECT_EQ(answerPage.GetString() + 1 == q.m_strQuestion.GetString(), c.bShared);
        EXPECT_EQ(editPage.GetString() == q.m_strQuestion.GetString(), c.bShared);
        EXPECT_EQ(comment.GetString() == q.m_strComment.GetString(), c.bShared);
        EXPECT_NE(choice.GetString() + 3, q.m_strChoice[2].GetString());
        // Changing a page's copy leaves the question as it was.
        CString changed = editPage;
        changed.SetTo(editPage.view().substr(1), "q");
        EXPECT_EQ(q.m_strQuestion.view().substr(0, 2), "Q1");
        bank.questions.clear();
        const Texts& t = bank.texts[1];
        EXPECT_EQ(answerPage.view(), " " + t[0]);
        EXPECT_EQ(answerPage.GetString()[answerPage.GetLength()], '\0');
        EXPECT_EQ(editPage.view(), t[0]);
        EXPECT_EQ(comment.view(), t[5]);
        EXPECT_EQ(choice.view(), "(C)" + t[3]);
        EXPECT_EQ(changed.view(), "q" + t[0].substr(1));
    }
}

}  // namespace
