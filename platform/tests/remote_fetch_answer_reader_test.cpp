// A web-service answer read piece by piece: the rows of its "rows" array
// are counted as they complete, whatever the cells hold and wherever the
// pieces are cut, and the reading stops at the row limit or the byte cap.

#include "remote_fetch/answer_reader.h"

#include <gtest/gtest.h>

using namespace veltra;

namespace {

using State = AnswerReader::State;

// The answer taken in pieces of `step` bytes; the state at the end.
State readInPieces(AnswerReader& reader, const QByteArray& answer, qsizetype step) {
    for (qsizetype at = 0; at < answer.size() && reader.state() == State::Reading; at += step)
        reader.take(answer.mid(at, step));
    return reader.state();
}

} // namespace

TEST(RemoteFetchAnswerReader, CountsTheRowsOfTheAnswerWhateverTheirCellsHold) {
    const struct {
        const char* answer;
        qsizetype rows;
    } cases[] = {
        {R"({"fields":["a"],"rows":[["x"],["y"],["z"]],"cut":false})", 3},
        {R"({"fields":["a"],"rows":[],"cut":false})", 0},
        // Brackets, quotes and a key named "rows" inside the cells.
        {R"({"fields":["a","b"],"rows":[["]","[\"]"],[{"rows":[1]},null],["\\",2]]})", 3},
        // Another array before the rows, and a "rows" that is not a key.
        {R"({"fields":["rows","b"],"note":"rows","rows":[[1,2]]})", 1},
        {R"({"connected":true,"maxRows":30})", 0},
        // An array under another key of the name's start counts nothing.
        {R"({"rowsX":[[1],[2]],"rows":[[3]]})", 1},
    };
    for (const auto& c : cases) {
        for (qsizetype step : {qsizetype(1), qsizetype(7), qsizetype(4096)}) {
            AnswerReader reader(1024, 0);
            EXPECT_EQ(readInPieces(reader, QByteArray(c.answer), step), State::Reading) << c.answer;
            EXPECT_EQ(reader.rows(), c.rows) << c.answer << " in pieces of " << step;
            EXPECT_EQ(reader.bytes(), QByteArray(c.answer));
        }
    }
}

TEST(RemoteFetchAnswerReader, StopsAtTheRowPastTheLimitAndAtTheByteCap) {
    QByteArray answer = R"({"fields":["a"],"rows":[)";
    for (int i = 0; i < 40; ++i)
        answer += "[\"" + QByteArray::number(i) + "\"],";
    answer += R"(["end"]]})";

    AnswerReader atLimit(1 << 20, 41);
    EXPECT_EQ(readInPieces(atLimit, answer, 5), State::Reading) << "41 rows are the limit, not past it";
    EXPECT_EQ(atLimit.rows(), 41);

    AnswerReader limited(1 << 20, 30);
    EXPECT_EQ(readInPieces(limited, answer, 5), State::TooManyRows);
    EXPECT_EQ(limited.rows(), 31);
    EXPECT_TRUE(limited.bytes().isEmpty()) << "nothing of a refused answer is kept";
    EXPECT_EQ(limited.take("more"), State::TooManyRows);

    AnswerReader capped(answer.size() - 1, 0);
    EXPECT_EQ(readInPieces(capped, answer, 64), State::TooLarge);
    EXPECT_TRUE(capped.bytes().isEmpty());
    AnswerReader fits(answer.size(), 0);
    EXPECT_EQ(readInPieces(fits, answer, 64), State::Reading);
    EXPECT_EQ(fits.bytes(), answer);
}
