/*
 * Plugs the mail and fax routes into the word processor as callbacks; mail works on a local copy
 * of the path.
 */
#include "word_processor_routes.h"

#include "FaxModule.h"
#include "MailModule.h"

#include "richtext/word_processor.h"

namespace veltra {

void install_word_processor_routes() {
    word::Application::setMailHandoff([](const QString& path) {
        QString file = path;
        return SendMailByDefaultClient(file);
    });
    word::Application::setFaxHandoff([](const QString& path) { return SendFileByFax(path); });
}

} // namespace veltra
