/*
 * Checks that parseTerminalServiceArguments turns a command-line argument list into a port and a
 * status, or refuses it with an error text.
 */
#include "payment_forms/terminals/terminal_service_command.h"

#include <gtest/gtest.h>

using namespace rg::terminals;

TEST(TerminalServiceCommand, ReadsPortAndStatus)
{
    // Each row gives the arguments, whether they are accepted, and the expected port and status.
    // An empty list yields port 0 and status true. Both the "--opt value" and "--opt=value" forms
    // are accepted. Status must be exactly "true" or "false". Port must be a number from 0 to
    // 65535. Unknown options and a missing value are refused. Port and status in refused rows are
    // never read.
    const struct {
        QStringList args;
        bool ok;
        quint16 port;
        bool status;
    } cases[] = {
        {{}, true, 0, true},
        {{"--port", "8080", "--status", "false"}, true, 8080, false},
        {{"--status=true", "--port=65535"}, true, 65535, true},
        {{"--port", "65536"}, false, 0, false},
        {{"--port", "-1"}, false, 0, false},
        {{"--port", "http"}, false, 0, false},
        {{"--status", "False"}, false, 0, false},
        {{"--status", "1"}, false, 0, false},
        {{"--port"}, false, 0, false},
        {{"--host", "0.0.0.0"}, false, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        QString error;
        const auto options = parseTerminalServiceArguments(c.args, &error);
        ASSERT_EQ(options.has_value(), c.ok) << error.toStdString();
        if (options) {
            EXPECT_EQ(options->port, c.port);
            EXPECT_EQ(options->status, c.status);
        } else {
            EXPECT_FALSE(error.isEmpty());
        }
    }
}
