/*
 * Registers a small command to check that the stack refuses duplicates and unknown names, then
 * runs it directly on queued answers to see a text returned, a keyword thrown and an empty queue
 * refused.
 */
#include "host/drawing/KaEdCommand.h"
#include "tests/support/Errors.h"

#include <gtest/gtest.h>

using test::resultOf;

namespace {

class Echo : public KaEdCommand {
public:
    KaString groupName() const override { return L"Tests"; }
    KaString globalName() const override { return L"ECHO"; }
    void execute(KaEdCommandContext* context) override
    {
        heard = context->userIO()->getString(L"Say:", 0, L"", L"loud quiet");
    }
    KaString heard;
};

TEST(Commands, TheStackHoldsEachCommandOnce)
{
    KaStaticRxObject<Echo> echo;
    KaEdCommandStack* stack = kaedRegCmds();
    stack->addCommand(&echo);
    EXPECT_EQ(stack->lookupCmd(L"ECHO"), &echo);
    EXPECT_EQ(resultOf([&] { stack->addCommand(&echo); }), eDuplicateKey);
    // The stack holds a pointer to a local object, so the command has to leave it before the test
    // ends.
    stack->removeCmd(L"Tests", L"ECHO");
    EXPECT_FALSE(stack->lookupCmd(L"ECHO"));
    EXPECT_EQ(resultOf([&] { stack->removeCmd(L"Tests", L"ECHO"); }), eNotRegistered);
}

TEST(Commands, AnswersComeFromTheCallerAndKeywordsRaiseTheirIndex)
{
    Echo echo;
    KaDbCommandContext context;
    context.userIO()->addAnswer(L"hello");
    context.userIO()->addAnswer(L"quiet");
    echo.execute(&context);
    EXPECT_EQ(echo.heard, L"hello");
    try {
        echo.execute(&context);
        ADD_FAILURE() << "no keyword";
    } catch (const KaEdKeyword& keyword) {
        // Keywords count from 0 in the list "loud quiet", so quiet is 1.
        EXPECT_EQ(keyword.keywordIndex(), 1);
    }
    EXPECT_EQ(resultOf([&] { echo.execute(&context); }), eInvalidInput);
    // Three prompts for two answers: a prompt is recorded even when no answer is left for it.
    EXPECT_EQ(context.userIO()->prompts(), (std::vector<KaString>(3, L"Say:")));
}

} // namespace
