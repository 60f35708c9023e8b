// The scripted game server of the login tests, with its web host named as
// the server list's host (TOVI_LIST_HOST).
#pragma once

#include "scripted_server.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

// Loads the script, starts the server and its web host on 127.0.0.1 and
// names the web host in TOVI_LIST_HOST. Callers wrap it in
// ASSERT_NO_FATAL_FAILURE.
inline void startListedServer(ScriptedServer& server, const std::string& script)
{
    std::string error;
    ASSERT_TRUE(server.loadScript(script, &error)) << error;
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(server.startHttp());
    std::string host = "127.0.0.1:" + std::to_string(server.httpPort());
    setenv("TOVI_LIST_HOST", host.c_str(), 1);
}
