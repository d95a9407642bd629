/*
 * Plays a script against one client connection at a time, as a state machine on the Qt event loop.
 * advance() runs steps from next_ until one has to wait. wait() notes in waiting_ what for, and a
 * socket signal, proceed() or the one shared timer then sets the script going again. onReadyRead()
 * cuts the incoming bytes into records and queues them in records_, where the expecting steps take
 * them. Once answers are loaded, records that fit no step are answered instead of failing the
 * script. Load everything before start(), which runs the first steps at once, and every ending
 * goes through finish().
 */
#include "host_sim.h"

#include "host_codec.h"

#include <QEventLoop>
#include <QFile>
#include <QTcpSocket>

namespace host_sim {

HostSim::HostSim(QObject* parent) : QObject(parent) {
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &HostSim::onTimeout);
    connect(&server_, &QTcpServer::newConnection, this, &HostSim::onNewConnection);
}

// The signals are cut before abort(), which can emit disconnected() at once and would call
// onDisconnected() on an object already being destroyed.
HostSim::~HostSim() {
    if (client_) {
        client_->disconnect(this);
        client_->abort();
    }
}

// parseScript() empties script_ before it reads, so after a failure script_ holds just the steps
// above the bad line.
bool HostSim::loadScript(const QString& text) {
    scriptError_.clear();
    return parseScript(text, script_, &scriptError_);
}

bool HostSim::readFile(const QString& path, QString& text) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        scriptError_ = "cannot read " + path + ": " + f.errorString();
        return false;
    }
    text = QString::fromUtf8(f.readAll());
    return true;
}

bool HostSim::loadScriptFile(const QString& path) {
    QString text;
    return readFile(path, text) && loadScript(text);
}

// A list that is not empty is what makes the host lenient, so a text with no answers in it leaves
// the host strict.
bool HostSim::loadAnswers(const QString& text) {
    scriptError_.clear();
    return parseAnswers(text, answers_, &scriptError_);
}

bool HostSim::loadAnswersFile(const QString& path) {
    QString text;
    return readFile(path, text) && loadAnswers(text);
}

// The script can reach its end inside this call, for instance when it has no steps, so finished()
// may be emitted before start() returns. A caller has to ask isFinished() before it enters its
// event loop. A failed listen also ends the run through fail().
bool HostSim::start(quint16 port) {
    if (!server_.listen(QHostAddress::LocalHost, port)) {
        fail("cannot listen on port " + QString::number(port) + ": " + server_.errorString());
        return false;
    }
    started_ = true;
    advance();
    return true;
}

QString HostSim::report() const {
    if (!failures_.isEmpty())
        return failures_.join('\n');
    if (finished_)
        return "passed";
    if (next_ < script_.steps.size())
        return QString("running line %1: %2").arg(script_.steps[next_].line).arg(script_.steps[next_].text);
    return "not finished";
}

// A run that is already over returns at once, because finished() will not come again to quit the
// loop. Otherwise the loop ends by the signal or by the limit, and finished_ tells which one it
// was.
bool HostSim::waitForFinished(int timeoutMs) {
    if (!finished_) {
        QEventLoop loop;
        QTimer limit;
        limit.setSingleShot(true);
        connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
        connect(this, &HostSim::finished, &loop, &QEventLoop::quit);
        limit.start(timeoutMs);
        loop.exec();
        if (!finished_)
            fail(QString("the script did not end within %1 ms; %2").arg(timeoutMs).arg(report()));
    }
    return passed();
}

// These four kinds can run before any client has come: Accept takes a connection itself, and the
// others only wait or set a value.
bool HostSim::needsConnection(const Step& step) const {
    return step.kind != Step::Pause && step.kind != Step::Timeout && step.kind != Step::Accept && step.kind != Step::Hold;
}

// next_ moves on here only after runStep() returned true. A step that waits for an event is run
// again from its beginning by resume(), so its case has to bear being repeated. Pause, Quiet and a
// write in pieces are ended by onTimeout() instead, which moves next_ itself. A false from
// runStep() means that the step waits or that the script has failed, and the loop stops for both.
void HostSim::advance() {
    while (started_ && !finished_ && waiting_ == Waiting::Nothing) {
        if (next_ >= script_.steps.size()) {
            finish();
            return;
        }
        const Step& step = script_.steps[next_];
        // The first step that needs a connection accepts one by itself.
        if (needsConnection(step) && !everConnected_ && !takeConnection()) {
            wait(Waiting::Connection, timeoutMs_);
            return;
        }
        if (!runStep(step))
            return;
        ++next_;
    }
}

bool HostSim::runStep(const Step& step) {
    switch (step.kind) {
    case Step::Accept:
        if (!takeConnection()) {
            wait(Waiting::Connection, timeoutMs_);
            return false;
        }
        return true;
    case Step::Write:
        if (!client_ || clientGone_) {
            fail(step, "the client is not connected");
            return false;
        }
        // The first piece goes out now and onTimeout() sends each later one after the gap. A
        // packet cut into three pieces therefore has one write here and two on the timer.
        piece_ = 0;
        writeNextPiece();
        if (piece_ < step.writes.size()) {
            wait(Waiting::Writing, step.gap);
            return false;
        }
        return true;
    case Step::Expect:
    case Step::ExpectRaw:
    case Step::Ack:
    case Step::AckAlone:
        for (;;) {
            if (records_.isEmpty()) {
                // A lenient host waits for the client to come again.
                if (clientGone_ && !lenient()) {
                    fail(step, "the client closed the connection; a record was expected");
                    return false;
                }
                wait(Waiting::Record, timeoutMs_);
                return false;
            }
            // The record is checked while it is still queued, because the ack-alone test works out
            // its position from the length of records_.
            const QString problem = check(step, records_.first());
            if (problem.isEmpty()) {
                records_.removeFirst();
                return step.kind != Step::AckAlone || lenient() || ackCameAlone(step);
            }
            if (!lenient()) {
                fail(step, problem);
                return false;
            }
            // Off the script: answered, and the step looks at the next one.
            answer(records_.takeFirst());
        }
    case Step::Quiet:
        if (lenient())
            answerWaiting();
        // For a strict host, records queued before this step break the silence just as later ones
        // do. Answering them in a lenient host does not lengthen the spell, as the timer is
        // started once.
        if (!records_.isEmpty()) {
            fail(step, "the client sent " + printable(records_.first()));
            return false;
        }
        wait(Waiting::Quiet, step.ms);
        return false;
    case Step::Pause:
        wait(Waiting::Pause, step.ms);
        return false;
    case Step::Hold:
        // proceed() raises the count before it resumes the script, so this case runs a second time
        // and finds its call here. Calls made early stay counted for later holds.
        if (proceeds_ > 0) {
            --proceeds_;
            return true;
        }
        if (lenient())
            answerWaiting();
        wait(Waiting::Hold, timeoutMs_);
        return false;
    case Step::Close:
        // disconnectFromHost() still sends what is waiting to be written and then closes. The step
        // does not wait for that; clientGone_ turns true when the disconnected signal arrives.
        if (client_)
            client_->disconnectFromHost();
        return true;
    case Step::ExpectClose:
        if (lenient())
            answerWaiting();
        if (!records_.isEmpty()) {
            fail(step, "the client sent " + printable(records_.first()) + " instead of closing");
            return false;
        }
        if (!clientGone_) {
            wait(Waiting::Close, timeoutMs_);
            return false;
        }
        return true;
    case Step::Timeout:
        // The new limit holds for all later waits until another timeout step, also after
        // startOver(). With 0, wait() starts no timer for a connection, a record, a close or a
        // hold, so these have no limit.
        timeoutMs_ = step.ms;
        return true;
    }
    return true;
}

QString HostSim::check(const Step& step, const QByteArray& line) const {
    // The record in readable form only for a failure: a run of long
    // records that match would pay for it on every one.
    const auto sent = [&line] { return "; the client sent: " + printable(line); };
    if (step.kind == Step::ExpectRaw)
        return line == step.bytes ? QString() : "expected exactly " + printable(step.bytes) + sent();
    // records_ is the tail of received_, so the difference of their sizes is the index of the
    // record being checked. With 5 received and 2 still queued the index is 3. If 4 had come when
    // the host last wrote, 3 < 4 shows that this record was in before that write.
    if (step.kind == Step::AckAlone && !lenient() && received_.size() - records_.size() < receivedAtLastWrite_)
        return "the client sent " + printable(line) + " before the host's last write, and no step took it";
    if (step.kind == Step::Ack || step.kind == Step::AckAlone)
        return line == "OK" ? QString() : "expected the acknowledgement OK" + sent();
    // The line is read once, for the wire's rules and for the fields.
    const QByteArray read = readClientLine(line);
    // The wire rules come before the fields, so a badly written line is reported as such even when
    // its fields would match. They need the line as sent too, since reading it turns the
    // substitutes into blanks.
    if (const QString broken = wireRuleBroken(line, read); !broken.isEmpty())
        return broken + sent();
    if (const QString problem = mismatch(step.fields, read); !problem.isEmpty())
        return problem + sent();
    return {};
}

bool HostSim::ackCameAlone(const Step& step) {
    // What came in the same reading as the acknowledgement came with it.
    if (records_.isEmpty())
        return true;
    fail(step, "the client sent " + printable(records_.first()) + " with the acknowledgement");
    return false;
}

// The pattern needs an entry for each of the nine fields, which clientFields() provides. An entry
// without a value matches anything.
QString HostSim::mismatch(const QList<std::optional<QByteArray>>& pattern, const QByteArray& read) const {
    for (int i = 0; i < kClientFieldCount; ++i) {
        const std::optional<QByteArray>& want = pattern[i];
        if (!want)
            continue;
        const auto field = ClientField(i);
        const QByteArray got = clientField(read, field);
        QByteArray expected = *want;
        // Blanks at the end of the script's value never count. Leading ones count in DATA and
        // WINDOW alone: two blanks, "A" and a blank are compared as two blanks and "A" there, but
        // as "A" in the other fields.
        while (expected.endsWith(' '))
            expected.chop(1);
        if (field != ClientField::Data && field != ClientField::WindowName)
            expected = expected.trimmed();
        if (got != expected)
            return QString("%1 is \"%2\", expected \"%3\"")
                .arg(clientFieldName(field), printable(got), printable(expected));
    }
    return {};
}

void HostSim::answer(const QByteArray& record) {
    // An acknowledgement no step takes asks for nothing.
    if (record == "OK")
        return;
    const QByteArray read = readClientLine(record);
    // The first match in the file's order wins, so a narrow pattern has to stand above a wider one
    // that covers it. A record without a match is dropped silently.
    for (const Answer& answer : answers_) {
        if (!mismatch(answer.pattern, read).isEmpty())
            continue;
        if (client_ && !clientGone_) {
            for (const QByteArray& bytes : answer.writes)
                client_->write(bytes);
            client_->flush();
        }
        return;
    }
}

void HostSim::answerWaiting() {
    while (!records_.isEmpty())
        answer(records_.takeFirst());
}

void HostSim::startOver() {
    // The client's next entry: the script plays again from its last accept.
    int at = std::min<int>(next_, int(script_.steps.size()) - 1);
    // The search starts at the waiting step and goes back. With accept steps at 0 and 3 and the
    // script waiting at 4, it lands on 3. If there is none, the present wait stays as it is.
    while (at >= 0 && script_.steps[at].kind != Step::Accept)
        --at;
    if (at < 0)
        return;
    timer_.stop();
    waiting_ = Waiting::Nothing;
    // next_ has to be set before advance() runs, which is why the wait is cleared here by hand and
    // not by resume().
    next_ = at;
    advance();
}

bool HostSim::takeConnection() {
    QTcpSocket* next = server_.nextPendingConnection();
    if (!next)
        return false;
    if (client_) {
        // The old client's signals are cut first. Its abort() would otherwise reach
        // onDisconnected(), which sets clientGone_ and fails the script if part of a record is
        // left over.
        client_->disconnect(this);
        client_->abort();
        client_->deleteLater();
    }
    client_ = next;
    everConnected_ = true;
    clientGone_ = false;
    // Half a record and untaken records belong to the old connection and go with it; received_
    // keeps the records of all connections.
    incoming_.clear();
    records_.clear();
    // Turns off the delay that lets TCP gather small writes, so that the pieces of a split packet
    // are not held back to be joined.
    client_->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(client_, &QTcpSocket::readyRead, this, &HostSim::onReadyRead);
    connect(client_, &QTcpSocket::disconnected, this, &HostSim::onDisconnected);
    // waiting_ is Nothing while a step runs, so this call only queues records and does not enter
    // advance() a second time.
    onReadyRead(); // what came before it was taken
    // A client that left before the signals were connected sends no disconnected() to this object,
    // so its state is read directly.
    if (client_->state() != QAbstractSocket::ConnectedState)
        clientGone_ = true;
    return true;
}

void HostSim::wait(Waiting what, int timeoutMs) {
    waiting_ = what;
    // A lenient host waits for the client as long as the user likes.
    if (lenient() && (what == Waiting::Connection || what == Waiting::Record || what == Waiting::Close))
        timeoutMs = 0;
    // For the three kinds named here the timer itself moves the script on, so it has to start even
    // with 0 milliseconds. For the others 0 means no limit.
    if (timeoutMs > 0 || what == Waiting::Pause || what == Waiting::Quiet || what == Waiting::Writing)
        timer_.start(std::max(timeoutMs, 0));
}

void HostSim::proceed() {
    ++proceeds_;
    if (waiting_ == Waiting::Hold)
        resume();
}

void HostSim::resume() {
    timer_.stop();
    waiting_ = Waiting::Nothing;
    advance();
}

void HostSim::writeNextPiece() {
    const Step& step = script_.steps[next_];
    // The count is taken before the write, so whatever is received from now on counts as coming
    // after it. Bytes written by answer() do not move this mark.
    receivedAtLastWrite_ = received_.size();
    client_->write(step.writes[piece_++]);
    client_->flush();
}

// Resuming runs the waiting step again, and that takes the connection. In any other state the
// connection stays pending in the server until an accept step asks for it.
void HostSim::onNewConnection() {
    if (waiting_ == Waiting::Connection)
        resume();
    else if (lenient() && everConnected_ && (waiting_ == Waiting::Record || waiting_ == Waiting::Close))
        startOver();
}

void HostSim::onReadyRead() {
    if (!client_)
        return;
    incoming_ += client_->readAll();
    // The lines taken first and the bytes they held dropped once: a reading
    // brings many lines, and dropping each one by itself moved the rest
    // along for every line.
    qsizetype from = 0;
    // With "AB\rCD\rE" the loop queues "AB" and "CD" and leaves from at 6, so "E" stays in
    // incoming_ for the next reading. A carriage return alone gives an empty record.
    for (qsizetype end; (end = incoming_.indexOf(kLineEnd, from)) >= 0; from = end + 1) {
        const QByteArray line = incoming_.sliced(from, end - from);
        received_ << line;
        records_ << line;
    }
    const bool any = from > 0;
    incoming_.remove(0, from);
    if (!any || finished_)
        return;
    // In the states not named below, such as a pause or a write in pieces, the records just stay
    // queued for the steps that follow.
    if (waiting_ == Waiting::Record)
        resume();
    else if ((waiting_ == Waiting::Quiet || waiting_ == Waiting::Hold) && lenient())
        answerWaiting();
    else if (waiting_ == Waiting::Quiet)
        fail(script_.steps[next_], "the client sent " + printable(records_.first()));
    else if (waiting_ == Waiting::Close && lenient())
        answerWaiting(); // the client waits for its answer before it closes
}

// clientGone_ is set first because the resumed step tests it. A strict host resumes a wait for a
// record so that the step can fail at once, while a lenient one keeps waiting for the client to
// come again. Unfinished bytes fail both.
void HostSim::onDisconnected() {
    clientGone_ = true;
    if (!incoming_.isEmpty() && !finished_) {
        fail(QString("the client closed with bytes that no carriage return ends: %1").arg(printable(incoming_)));
        return;
    }
    if (waiting_ == Waiting::Close || (waiting_ == Waiting::Record && !lenient()))
        resume();
}

void HostSim::onTimeout() {
    // The state is cleared before the cases act, since advance() runs only with nothing to wait
    // for and a new wait() must not be overwritten afterwards.
    const Waiting was = waiting_;
    waiting_ = Waiting::Nothing;
    switch (was) {
    case Waiting::Pause:
    case Waiting::Quiet:
        ++next_;
        advance();
        return;
    case Waiting::Writing: {
        const Step& step = script_.steps[next_];
        if (!client_ || clientGone_) {
            fail(step, "the client closed the connection while the host was writing");
            return;
        }
        writeNextPiece();
        if (piece_ < step.writes.size())
            wait(Waiting::Writing, step.gap);
        else {
            ++next_;
            advance();
        }
        return;
    }
    case Waiting::Connection:
        fail(script_.steps[next_], QString("no client connected within %1 ms").arg(timeoutMs_));
        return;
    case Waiting::Record:
        fail(script_.steps[next_], QString("no record came within %1 ms").arg(timeoutMs_));
        return;
    case Waiting::Close:
        fail(script_.steps[next_], QString("the client did not close within %1 ms").arg(timeoutMs_));
        return;
    case Waiting::Hold:
        fail(script_.steps[next_], QString("the host was not told to go on within %1 ms").arg(timeoutMs_));
        return;
    case Waiting::Nothing:
        return;
    }
}

void HostSim::fail(const Step& step, const QString& message) {
    // Text and message are filled in by one call, so a percent sign and digit inside the step's
    // text are not taken for a placeholder.
    fail(QString("line %1 (%2): %3").arg(step.line).arg(step.text, message));
}

void HostSim::fail(const QString& message) {
    failures_ << message;
    finish();
}

void HostSim::finish() {
    if (finished_)
        return;
    timer_.stop();
    waiting_ = Waiting::Nothing;
    // Leftover records are reported only when nothing else failed, so they do not hide behind or
    // add to the real cause.
    if (failures_.isEmpty() && !records_.isEmpty() && !lenient())
        failures_ << "the client sent records no step expected: " + printable(records_.join("\\r"));
    // Set before the signal, because a receiver may ask passed() or report() from within its slot.
    finished_ = true;
    emit finished(failures_.isEmpty());
}

} // namespace host_sim
