// The one filter the road tests take the demo script through: what it keeps
// has no timed rule, and every piece a test takes from the script exists.
#include "demo_script.h"
#include "script_parser.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

void expectNoTimedRule(const std::string& text)
{
    ServerScript script;
    std::string error;
    ASSERT_TRUE(parseServerScript(text, &script, &error)) << error;
    EXPECT_FALSE(script.rules.empty());
    for (const ScriptRule& rule : script.rules)
        EXPECT_TRUE(rule.trigger == ScriptRule::CALL || rule.trigger == ScriptRule::CONNECT) << "line " << rule.line;
}

TEST(DemoScriptFilter, LeavesNoTimedRuleAndEveryPieceATestTakesExists)
{
    // The whole script has timed rules; what the filter keeps has none.
    ServerScript whole;
    std::string error;
    ASSERT_TRUE(parseServerScript(demoScriptText(), &whole, &error)) << error;
    int timed = 0;
    for (const ScriptRule& rule : whole.rules)
        timed += rule.trigger == ScriptRule::AFTER || rule.trigger == ScriptRule::TIME;
    EXPECT_GT(timed, 0);
    expectNoTimedRule(untimedDemoScript());
    expectNoTimedRule(demoScriptWithout({"on EO:", "on EN:"}));

    // A rule a test drops or takes is there.
    std::string withoutEo = demoScriptWithout({"on EO:"});
    EXPECT_EQ(withoutEo.find("on EO:"), std::string::npos);
    EXPECT_NE(withoutEo.find("on CharLogin:"), std::string::npos);
    EXPECT_NONFATAL_FAILURE(demoScriptWithout({"on NoSuchCall:"}), "no rule starting with");
    std::vector<ScriptAction> actions;
    ASSERT_TRUE(parseScriptActions(demoRuleActions("on EO:"), &actions, &error)) << error;
    EXPECT_EQ(demoRuleActions("on NoSuchCall:"), "");

    // The battle: its start (the encounter) and the answer to its one turn,
    // which ends it, each a list of actions without a wait.
    std::vector<std::string> steps = demoBattleSteps();
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_NE(steps[0].find("send EN 1 "), std::string::npos);
    EXPECT_NE(steps[1].find("END|"), std::string::npos);
    for (const std::string& step : steps) {
        ASSERT_TRUE(parseScriptActions(step, &actions, &error)) << error << ": " << step;
        for (const ScriptAction& a : actions)
            EXPECT_NE(a.kind, ScriptAction::WAIT) << step;
    }
}

} // namespace
