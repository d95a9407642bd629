#pragma once
// The program's message boxes answered for a test: each box's style and
// text noted ("style|text"), and the answer the test chose given. Installed
// after the fixture's own start-up, whose hook it takes the place of.

#include "message_box/message_box.h"

#include <QStringList>

namespace veltra::testing {

class AnsweredBoxes {
public:
    QStringList boxes;
    int answer = msgbox::Ok;

    AnsweredBoxes() = default;
    void install() {
        msgbox::setAnswerer([this](const msgbox::Request& r) {
            boxes << QStringLiteral("%1|%2").arg(r.style).arg(r.text);
            return answer;
        });
    }
    ~AnsweredBoxes() { msgbox::setAnswerer({}); }
    AnsweredBoxes(const AnsweredBoxes&) = delete;
    AnsweredBoxes& operator=(const AnsweredBoxes&) = delete;
};

// A fixture whose boxes are answered from its start.
template <class Fixture>
class AnsweringBoxes : public Fixture {
protected:
    AnsweredBoxes answered;
    QStringList& boxes = answered.boxes;
    void SetUp() override {
        Fixture::SetUp();
        answered.install();
    }
};

} // namespace veltra::testing
