// The skill master window's cases: the sample data and sound, the sent lines
// captured, the player standing where the window opened, own skills and
// pets, and helpers that open a page by its server window type and point at
// the window's controls.
#pragma once

#include "drawn_middle.h"
#include "login_fixture.h"
#include "sample_sound.h"
#include "sent_lines.h"
#include "skill_master_texts.h"

#include "field/own_walk.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "net/line_codec.h"
#include "ui/walk_away.h"
#include "ui/window_manager.h"
#include "ui_npc/server_window.h"
#include "ui_npc/skill_master_pages.h"
#include "ui_npc/skill_master_state.h"
#include "ui_npc/skill_master_window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

enum {
    SKM_CELL_X = 20,
    SKM_CELL_Y = 30,
    SKM_SEQUENCE = 88,
    SKM_OBJECT = 4321,
};

class SkillMasterWindowTest : public LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        loadEdition(4);
        soundOn = startSampleSound();
        ASSERT_EQ(captureSentLines(), 0);
        standOn(SKM_CELL_X, SKM_CELL_Y);
        rememberServerWindowPosition(SKM_CELL_X, SKM_CELL_Y);
        memset(SkillRecord, 0, sizeof SkillRecord);
        memset(SkillOrderKeys, 0, sizeof SkillOrderKeys);
        memset(PetRecord, 0, sizeof PetRecord);
        memset(PetOrderKeys, 0, sizeof PetOrderKeys);
        resetSkillMasterState();
        PlayerRecord.gold = 1000;
    }
    void TearDown() override
    {
        releaseWindows();
        LoginTest::TearDown();
    }

public:
    void standOn(int x, int y)
    {
        WalkState.playerX = x;
        WalkState.playerY = y;
        WalkState.worldX = (float)(x * WORLD_UNITS_PER_CELL);
        WalkState.worldY = (float)(y * WORLD_UNITS_PER_CELL);
    }
    // Own skill in record row `row`, listed at display place `place`.
    void addSkill(int row, int place, const char* name, int level, int slots)
    {
        snprintf(SkillRecord[row].name, sizeof SkillRecord[row].name, "%s", name);
        SkillRecord[row].level = level;
        SkillRecord[row].mark = (uint8_t)slots;
        SkillOrderKeys[place].used = 1;
        SkillOrderKeys[place].row = (int16_t)row;
    }
    void addPet(int row, int place, const char* name, int race = 0)
    {
        PetRecord[row].present = 1;
        PetRecord[row].species = (int16_t)race;
        snprintf(PetRecord[row].ownName, sizeof PetRecord[row].ownName, "%s", name);
        PetOrderKeys[place].used = 1;
        PetOrderKeys[place].row = (int16_t)row;
    }
    void pass() { frame([] { runWindowFrame(); }); }
    void record(int type)
    {
        ServerWindowState.type = type;
        ServerWindowState.sequence = SKM_SEQUENCE;
        ServerWindowState.object = SKM_OBJECT;
    }
    // A page opened as the dispatcher opens it; frames until the window
    // stands open (a page change in place needs none).
    bool open(int type, int (*opener)(const char*), const std::string& text)
    {
        record(type);
        if (!opener(text.c_str()))
            return false;
        runUntil([] { runWindowFrame(); return skillMasterWindow() != nullptr ? 1 : 0; }, 20);
        pass();
        return skillMasterWindow() != nullptr;
    }
    ControlInstance* control(int index) { return skillMasterControl(index); }
    bool on(int index)
    {
        ControlInstance* c = control(index);
        return c != nullptr && c->active == 1;
    }
    // Where a player points at control index: the middle of what it shows.
    int cx(int index) { return controlDrawnMiddleX(skillMasterWindow(), index); }
    int cy(int index) { return controlDrawnMiddleY(skillMasterWindow(), index); }
    void clickControl(int index)
    {
        clickAt(cx(index), cy(index));
        pass();
    }
    void hoverControl(int index)
    {
        moveTo(cx(index), cy(index));
        pass();
    }
    void clickScreen(int x, int y)
    {
        clickAt(x, y);
        pass();
    }
    std::string reply(int buttons, const std::string& text)
    {
        return sentLine("WN", {WalkState.playerX, WalkState.playerY, SKM_SEQUENCE, SKM_OBJECT, buttons}) +
               formatStringArg(text.c_str());
    }
    int sounds(int number)
    {
        if (!soundOn)
            return 0;
        passSoundFrames(6);
        return effectStarts(number);
    }
    bool closedAfterPass()
    {
        pass();
        return skillMasterWindow() == nullptr;
    }
    bool soundOn = false;
};
