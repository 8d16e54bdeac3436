/*
 * Builds a cabinet with working trophies, its menu and the end screen from code, so that tests can
 * run Gallowin logic without loading a real scene. SetUp clears the static stores, loads an empty
 * scene and wires the objects together; tests then change SaveData or TempData and advance time
 * with Frames. The pointers are set anew by each SetUp and refer to objects of the current scene.
 * TearDown clears the static stores again so that nothing reaches the next test.
 */
#pragma once
// A bare scene holding the cabinet's five trophies (each with an outline and a sparkle), the cabinet
// menu and the end screen, without the house around them.
#include <gtest/gtest.h>

#include "core/SaveData.h"
#include "core/TempData.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Outline.h"
#include "engine/PlayerPrefs.h"
#include "events/GallowinNeed.h"
#include "events/MenuGallowinEOL.h"
#include "events/MenuGallowinTrophy.h"
#include "tests/EmptyTestScene.h"

class GallowinTestWorld : public ::testing::Test {
protected:
    void SetUp() override {
        TempData::ResetForTests();
        PlayerPrefs::ResetForTests();
        SaveData::ResetForTests();
        TempData::loadedCloudSave = true;  // coins are written, not queued
        ASSERT_TRUE(LoadEmptyTestScene(engine));
        GameObject* cabinet = GameObject::Create("Cabinet");
        need = cabinet->AddComponent<GallowinNeed>();
        for (int level = 0; level < GallowinNeed::LevelCount; ++level) {
            GallowinNeed::Trophy& cup = need->trophies[static_cast<std::size_t>(level)];
            GameObject* mesh = GameObject::Create("Trophy" + std::to_string(level + 1), cabinet);
            // Mesh, outline and sparkle start switched off, so a test that finds one on knows the
            // code under test did it.
            mesh->SetActive(false);
            cup.trophy = mesh;
            Outline* line = mesh->AddComponent<Outline>();
            line->SetEnabled(false);
            cup.outline = line;
            GameObject* sparkle = GameObject::Create("Sparkle", cabinet);
            sparkle->SetActive(false);
            cup.sparkle = sparkle;
            // Ordered by rank from 1 to 4, so a cup of rank r uses entry r - 1.
            cup.trophyTextures = {"Bronze", "Silver", "Gold", "Diamond"};
            cup.gallowinSegmnentName = "Gallowin Level " + std::to_string(level + 1);
            cup.gallowinCupName = "Cup " + std::to_string(level + 1);
        }
        cabinetMenu = GameObject::Create("MenuGallowinTrophy")->AddComponent<MenuGallowinTrophy>();
        cabinetMenu->gallowinNeed = need;
        // One camera height per level, falling by 1 as the level rises: level 3 sits at 1 and
        // level 4 at 0.
        cabinetMenu->trophyPositions = {4.0f, 3.0f, 2.0f, 1.0f, 0.0f};
        endScreen = GameObject::Create("MenuGallowinEOL")->AddComponent<MenuGallowinEOL>();
        TempData::deltaTime = 1.0f / 60.0f;
    }
    void TearDown() override {
        TempData::ResetForTests();
        SaveData::ResetForTests();
        PlayerPrefs::ResetForTests();
    }
    // Sixty steps make one second of game time, so Frames(15) is a quarter second.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1.0f / 60.0f);
    }

    Engine engine;
    GallowinNeed* need = nullptr;
    MenuGallowinTrophy* cabinetMenu = nullptr;
    MenuGallowinEOL* endScreen = nullptr;
};
