// The client's state between test cases (case_reset.h). A case may start
// the whole client or any part of it and leave it as it stands. Afterwards
// the client's own shutdown functions release what it holds (sound, music,
// palettes, the display, graphic and animation files, fonts, the input
// method, the action list, the network and its codec, the click guard), its
// own resets put the palette, the mouse, the desktop cursor, the screen
// transitions and the last drawn frame back, the records of stand-in and
// handler calls are cleared, and every other global that lives for the whole
// run gets back the bytes it held when the program started, before its first
// case: what a fresh process finds. A check lists every writable variable of
// the client library against these (tests/case_reset/reset_list_check.py).
#include "case_reset.h"

#include "base/action.h"
#include "base/game_math.h"
#include "handler_calls.h"
#include "base/save_slots.h"
#include "base/settings.h"
#include "base/stand_in_calls.h"
#include "battle/acts_strike.h"
#include "battle/battle_commands.h"
#include "battle/battle_mode.h"
#include "battle/battle_movie.h"
#include "battle/stalled_waits.h"
#include "battle/battle_request.h"
#include "battle/battle_shake.h"
#include "battle/battle_status.h"
#include "battle/target_marks.h"
#include "battle/battle_texts.h"
#include "battle/battle_unit_info.h"
#include "battle/skl_command.h"
#include "battle/command_tags.h"
#include "battle/battle_units.h"
#include "battle/effect_creators.h"
#include "battle/effect_marks.h"
#include "battle/effect_screen.h"
#include "field/gate_return_pending.h"
#include "battle/unit_marks.h"
#include "core/command_line.h"
#include "core/game_mode.h"
#include "core/main_loop.h"
#include "core/main_window.h"
#include "core/opening_logos.h"
#include "field/auto_map.h"
#include "field/carriers.h"
#include "field/character_draw_entries.h"
#include "field/character_overlay.h"
#include "field/field_characters.h"
#include "field/field_mode.h"
#include "field/field_mode_hooks.h"
#include "field/field_wait_flags.h"
#include "field/game_clock.h"
#include "field/map_ambient.h"
#include "field/map_files.h"
#include "field/map_draw_lists.h"
#include "field/map_renderer.h"
#include "field/map_viewport.h"
#include "field/own_walk.h"
#include "field/speech_balloons.h"
#include "field/path_planner.h"
#include "field/walk_steps.h"
#include "field/wave_effect.h"
#include "field/weather.h"
#include "gfx/animation.h"
#include "gfx/frame_reuse.h"
#include "ui_npc/bank_window.h"
#include "ui/colour_text.h"
#include "ui_npc/family_pet_window.h"
#include "ui_npc/family_settings_window.h"
#include "ui_npc/feed_box_window.h"
#include "ui/item_swap_sync.h"
#include "field/pass_grid.h"
#include "net/message_dispatch.h"
#include "ui_npc/trade_window.h"
#include "handlers/client_address.h"
#include "gfx/color_conv.h"
#include "gfx/data_edition.h"
#include "gfx/display_device.h"
#include "gfx/display_queue.h"
#include "gfx/fonts.h"
#include "gfx/graphic_data.h"
#include "gfx/own_palette.h"
#include "gfx/palette.h"
#include "gfx/screen_transition.h"
#include "gfx/sprmgr.h"
#include "gfx/surface_blit.h"
#include "gfx/surface_tiles.h"
#include "gfx/text_queue.h"
#include "input/chat_bar.h"
#include "input/chat_history.h"
#include "input/chat_log.h"
#include "input/click_guard.h"
#include "input/ime.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "input/registered_words.h"
#include "input/text_input.h"
#include "login/character_create.h"
#include "login/character_load.h"
#include "login/character_select.h"
#include "login/connect_popup.h"
#include "login/login_boxes.h"
#include "login/login_forms.h"
#include "login/login_requests.h"
#include "login/login_screen.h"
#include "login/progress_popups.h"
#include "login/server_select.h"
#include "model/album_records.h"
#include "model/character_slots.h"
#include "model/game_model.h"
#include "model/own_character.h"
#include "net/connection.h"
#include "net/line_codec.h"
#include "net/server_list_check.h"
#include "net/server_table.h"
#include "sound/bgm.h"
#include "sound/bgm_stream.h"
#include "sound/env_sound.h"
#include "sound/midi.h"
#include "sound/sound_effects.h"
#include "sound/sound_system.h"
#include "sound/sound_tables.h"
#include "ui/album.h"
#include "ui/item_drag.h"
#include "ui/item_popup.h"
#include "ui/target_lists.h"
#include "ui/gathering_window.h"
#include "ui/skill_targets.h"
#include "ui/target_skill_window.h"
#include "ui/bottom_bar.h"
#include "ui/bottom_bar_calls.h"
#include "ui/chat_bar.h"
#include "ui/connection_lost_box.h"
#include "ui/frame_box.h"
#include "ui_legacy/gather_windows.h"
#include "ui_legacy/item_skill_windows.h"
#include "ui_legacy/item_window_state.h"
#include "ui_legacy/legacy_frame.h"
#include "ui_legacy/legacy_shop_windows.h"
#include "ui_legacy/legacy_message_buttons.h"
#include "ui_legacy/legacy_message_windows.h"
#include "ui_legacy/legacy_windows.h"
#include "ui_legacy/legacy_work_state.h"
#include "ui_legacy/pet_state_panel.h"
#include "ui_legacy/skill_master_windows.h"
#include "ui_legacy/window_kind_table.h"
#include "ui_legacy/bottom_bar_layout.h"
#include "ui_legacy/legacy_bank_window.h"
#include "ui_legacy/legacy_startup.h"
#include "ui_legacy/status_skill_windows.h"
#include "ui_legacy/settings_pages.h"
#include "ui_legacy/legacy_trade_windows.h"
#include "ui_legacy/legacy_address_book.h"
#include "ui_legacy/guild_book_windows.h"
#include "ui_npc/legacy_trade_state.h"
#include "ui_npc/trade_data.h"
#include "ui_npc/pet_mail_window.h"
#include "ui_npc/pet_detail_panel.h"
#include "ui/hotkeys.h"
#include "ui/system_settings_window.h"
#include "ui/drag_drop.h"
#include "ui/window_manager.h"
#include "ui/window_requests.h"
#include "ui/work_state.h"
#include "ui/skill_window.h"
#include "ui/production_window.h"
#include "ui/amount_dialog.h"
#include "ui/handler_handover.h"
#include "ui/item_moves.h"
#include "ui/item_window.h"
#include "ui_npc/address_book.h"
#include "ui_npc/server_text_store.h"
#include "ui_npc/server_window.h"
#include "ui_npc/server_window_open.h"
#include "ui_npc/heal_list.h"
#include "ui_npc/message_window.h"
#include "ui_npc/bank_data.h"
#include "ui_npc/mail_store.h"
#include "ui_npc/mail_target.h"
#include "ui_npc/shop_state.h"
#include "ui_npc/shop_window.h"
#include "ui_npc/appearance_window.h"
#include "ui_npc/number_box.h"
#include "ui_npc/skill_master_state.h"
#include "ui_npc/skill_master_window.h"
#include "ui_npc/address_book_window.h"
// window sets and the layout file
#include "battle/battle_result.h"
#include "ui/npc_window_services.h"
#include "ui/user_files.h"
#include "ui/walk_away.h"
#include "ui/window_layout.h"
#include "ui/window_set.h"
#include "ui_npc/character_pick_list.h"
#include "ui_npc/choice_box.h"
#include "ui_npc/confirm_dialog.h"
#include "ui_npc/name_pick_list.h"
#include "ui_npc/target_detail_list.h"
#include "ui_npc/window_opening.h"
// HUD windows
#include "ui/action_bar.h"
#include "ui/gesture_menu.h"
#include "ui/hotkey_list_window.h"
#include "ui/map_banner.h"
#include "ui/status_panels.h"
#include "ui/profile_file.h"
#include "ui/profile_page.h"
#include "ui/text_field_place.h"
#include "input/text_input.h"
#include "ui/family_title_choice.h"
#include "ui/title_page.h"
#include "ui/battle_item_window.h"
#include "ui/pet_list_window.h"
#include "ui/pet_pages.h"
#include "ui_npc/message_board.h"
#include "ui_npc/group_mail_list.h"
#include "ui_npc/catalog_lists.h"
#include "ui_npc/mini_mail_window.h"
#include "ui_npc/player_profile_window.h"
#include "ui_npc/catalog_windows.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// One global as a plain range of bytes. Neither noteStart nor resetClient knows the type behind
// it: they copy the range out before the first case and back after each one. That is correct only
// for plain data. A global with a constructor or with memory of its own, such as a std::string or
// std::vector, must not be listed, since copying old bytes over it would bring back pointers to
// storage it has since given up.
struct KeptGlobal {
    // Address of the global itself, which stays the same for the whole run. For a pointer variable
    // this is where the pointer is stored, not what it points to.
    void* at;
    // Size in bytes of the whole object; the sum over all entries is the length of StartBytes.
    size_t size;
};

// Takes the address and size from the global's own declaration, so an array that grows or a struct
// that gains a field is covered without a change here. The declaration in the header must show the
// full size: sizeof does not compile for an array declared without its length. For a pointer it
// gives the size of the pointer alone, so the memory behind it is neither saved nor put back and
// has to be released separately. The macro is removed again after the table.
#define KEEP(global) {(void*)&(global), sizeof(global)}

// The client's globals of plain data that live for the whole run, by floor,
// but for those its own resets take care of. What the client allocates is
// released by its own functions first; the pointers to it are kept here
// only so that they return to null. A global added to the client belongs
// here unless a reset called below covers it.
const KeptGlobal Kept[] = {
    // base
    KEEP(ActionListHead), KEEP(ActionListTail), KEEP(HitStopCounter), KEEP(ActionAllocationsLeft), KEEP(KillAllActionsHook),
    KEEP(RandomSequence), KEEP(RandomSequencePos),
    KEEP(SlotFolder), KEEP(SlotStore), KEEP(SlotValid), KEEP(SlotList), KEEP(SlotCount), KEEP(NewSlot),
    KEEP(CurrentListIndex),
    KEEP(SettingsRecord), KEEP(chatLineCount), KEEP(ChatSound), KEEP(ChatButtonMode),
    // sound
    KEEP(soundDisabled), KEEP(stereoEnabled), KEEP(seVolume), KEEP(bgmVolume),
    KEEP(ToneTable), KEEP(MasterBuffers), KEEP(MasterBufferCount), KEEP(VoiceSlots), KEEP(VoiceBuffers),
    KEEP(CurrentVoice),
    KEEP(MidiVolumeTable), KEEP(midiReady),
    KEEP(VolumeTable), KEEP(PanTable),
    KEEP(BgmTrackPaths), KEEP(bgmPitchSteps), KEEP(requestedBgmRow), KEEP(currentBgmRow), KEEP(bgmChangePending),
    KEEP(bgmChangeState), KEEP(bgmFading), KEEP(bgmFadeLevel), KEEP(bgmPlaying), KEEP(bgmStreamed), KEEP(bgmBuffer),
    KEEP(bgmSilenceReached),
    KEEP(EnvVoices), KEEP(EnvEmitters), KEEP(EnvWorldToScreenHook),
    // gfx
    KEEP(ConvTables), KEEP(baseConvTable),
    KEEP(SpriteInfoTable), KEEP(SpriteCache), KEEP(SpriteCacheTouchedFrom), KEEP(SpriteCacheTouchedTo), KEEP(GraphicNoIndex), KEEP(GraphicSlotBase), KEEP(AlbumRecordCount),
    KEEP(AlbumPageCount),
    KEEP(GraphicDecodeBuffer), KEEP(DecodeBuffer),
    KEEP(transitionStart),
    KEEP(Display), KEEP(FrameParity), KEEP(ActualDrawMode), KEEP(ScreenDepth), KEEP(RedMask), KEEP(GreenMask),
    KEEP(BlueMask), KEEP(RedLoss), KEEP(GreenLoss), KEEP(BlueLoss), KEEP(RedShift), KEEP(GreenShift), KEEP(BlueShift),
    KEEP(TileWidth), KEEP(TileHeight), KEEP(autoMapSurface), KEEP(battleSurface), KEEP(VideoTileCount),
    KEEP(SystemTileCount),
    KEEP(DisplayQueue), KEEP(waveQueued), KEEP(displayQueueOverflowLogged), KEEP(WaveState),
    KEEP(DrawAutoMapHook), KEEP(DrawWaveEffectHook), KEEP(FlushWeatherHook),
    KEEP(OwnPaletteSlots), KEEP(ownPaletteGraphics),
    KEEP(AnimeTable), KEEP(AnimeCount),
    KEEP(FontSlots),
    KEEP(BinFilePaths), KEEP(BinFileSizes),
    KEEP(DataEdition),
    KEEP(TextQueue), KEEP(TextQueueCount), KEEP(TextRunTails),
    KEEP(SurfaceTiles), KEEP(SurfaceTilePoolSize), KEEP(SurfaceTileCursor), KEEP(DecodeBuffer),
    KEEP(conversionBudgetOn), KEEP(ConversionCount),
    KEEP(ClearColour),
    // net
    KEEP(ServerTable), KEEP(chosenServerIndex),
    KEEP(ServerList),
    KEEP(Connection), KEEP(SendBuffer), KEEP(RecvBuffer),
    // input
    KEEP(RegisteredWordBoxes),
    KEEP(ClickGuardNodeCount), KEEP(ClickGuardThreshold),
    KEEP(KeyStateTable),
    KEEP(ChatHistory), KEEP(LastHistoryIndex), KEEP(RecallIndex),
    KEEP(FocusedTextBox), KEEP(CaretBlink), KEEP(LineBreakBoxes),
    KEEP(CompositionString), KEEP(CompositionAttr), KEEP(CompositionCursor), KEEP(CompositionCodePage),
    KEEP(ImeConversionMode), KEEP(SentenceMode), KEEP(ImeCandidateCount), KEEP(ImeCandidateSelection),
    KEEP(ImeCandidates),
    KEEP(MouseTakenByWindow), KEEP(DragOverField), KEEP(HoverIndex), KEEP(HoverPulseColour), KEEP(HoverBlinkCycle), KEEP(HintText),
    KEEP(HintColour), KEEP(HintCodePage), KEEP(HintText2), KEEP(HintColour2),
    KEEP(ChatLog), KEEP(ChatLogWritePos), KEEP(ChatLineBox), KEEP(ChatLineSubmitHook),
    // model
    KEEP(receiveSuspended), KEEP(fieldSuspended), KEEP(watchingBattle), KEEP(PlayerRecord),
    KEEP(unspentStatPoints), KEEP(jobId), KEEP(jobName), KEEP(ItemRecord), KEEP(PetRecord), KEEP(PetOrderKeys),
    KEEP(PetCount), KEEP(SkillRecord), KEEP(SkillOrderKeys), KEEP(PartyMember), KEEP(TitleRecord),
    KEEP(SortedTitleRecord), KEEP(AddressCard), KEEP(GuildInfo), KEEP(GuildTitle), KEEP(GuildMember),
    KEEP(GuildMemberCount),
    KEEP(CharacterSlot),
    KEEP(ownCharacterAction), KEEP(partyActive),
    // field
    KEEP(FieldMusicRequest), KEEP(FieldFlightCount), KEEP(MapName), KEEP(MapBannerRequestTime),
    KEEP(GameClock), KEEP(ServerTime), KEEP(ServerTimeReceipt), KEEP(ServerTimeOffset), KEEP(LastDayPhase),
    KEEP(TimePaletteSwitch),
    KEEP(CurrentMap),
    KEEP(MapViewport),
    KEEP(MapOrigin), KEEP(MapRegionArrived), KEEP(MapMusicMarkerSeen), KEEP(MapDrawLists), KEEP(TileRemap),
    KEEP(AutoMapRefreshRequest), KEEP(mapArrivalFlags), KEEP(waitingForMap), KEEP(eventMapChange),
    KEEP(sceneWaiting), KEEP(WeatherLevels), KEEP(WindDriftX), KEEP(WindDriftY), KEEP(FieldPaletteRequest),
    KEEP(WeatherPool), KEEP(Weather),
    KEEP(AutoMapColors), KEEP(AutoMapZoom), KEEP(AutoMapIndexBuffer), KEEP(AutoMapColourBuffer), KEEP(AutoMapBlinks),
    KEEP(FieldModeState), KEEP(FieldModeHooks),
    KEEP(WalkState), KEEP(FieldMouse), KEEP(WalkPlan),
    KEEP(WalkingDirection), KEEP(EventTileKind), KEEP(FieldMouseOverride),
    KEEP(ServerWindowOpenHook), KEEP(MapWindowOpenHook), KEEP(DrawFrameBoxHook),
    KEEP(FieldCharacters), KEEP(FieldCharacterTable), KEEP(LifeBarSwitch), KEEP(CharacterDrawEntries),
    KEEP(CarrierList), KEEP(OwnBoardingHook), KEEP(FlightRecord),
    KEEP(ParticleFrameCounter), KEEP(SkyVoyage),
    // battle
    KEEP(BattleRequest), KEEP(HitStop), KEEP(OwnBattlePosition),
    KEEP(ActionHandles), KEEP(ActiveUnitTable), KEEP(statusText), KEEP(statusCursor), KEEP(statusTextFlags),
    KEEP(BattleMarkRequests), KEEP(BattleUnitLimits), KEEP(shakeOffsetX), KEEP(shakeOffsetY),
    KEEP(SkillClassesLogged),
    KEEP(BattleStatusRing), KEEP(BattleMovieRing), KEEP(BattleStateValues), KEEP(BattleCommandedMask),
    KEEP(BattleCommandTurn), KEEP(BattleCurrentTurn), KEEP(BattleFirstTurn), KEEP(BattleWatchEnd),
    KEEP(GateReturnPending), KEEP(sequencerBusy), KEEP(movieEnded), KEEP(mainCursor), KEEP(scanCursor),
    KEEP(shakeAmplitude), KEEP(shakeOn), KEEP(shakeMaxAmplitude),
    KEEP(movieText), KEEP(battlePetIndex), KEEP(battleTitleOptions), KEEP(ambushBoxHandle), KEEP(BattlePetValues),
    KEEP(BattleWeatherLevel4), KEEP(BattleMusicTrack), KEEP(BattleTransitionType),
    KEEP(commandSlots), KEEP(activeMask), KEEP(endRequest), KEEP(pendingDelayCount), KEEP(involvementCounts),
    KEEP(movieController), KEEP(battleParse), KEEP(battleScratch), KEEP(battleTagHandlers),
    KEEP(BattleBackdropSwing), KEEP(StalledWaits), KEEP(FieldEffectAction), KEEP(duelFlag), KEEP(BattleFrameBoxHooks),
    // ui, ui_npc
    KEEP(ItemBusyCount), KEEP(windowRequestFlags),
    KEEP(WindowTable), KEEP(UpperWindowRowHook), KEEP(WindowGroup), KEEP(WindowDragHandles), KEEP(WindowSlot), KEEP(OpenWindowList),
    KEEP(CurrentWindow), KEEP(CurrentWindowSlot), KEEP(CurrentWindowId), KEEP(CurrentControlIndex),
    KEEP(FocusedTextField), KEEP(DragDropState), KEEP(spiritTransformed), KEEP(workWindowCount), KEEP(transformLockCount),
    KEEP(skillDragLockCount), KEEP(workActionCount), KEEP(ProductionOpeningGuard), KEEP(GatheringOpeningGuard),
    KEEP(SkillTargetRequest),
    KEEP(SkillWindowMode), KEEP(SkillWindowState), KEEP(SkillChosen), KEEP(TechniqueChosen),
    KEEP(Production), KEEP(CraftResult), KEEP(ItemWorkResult),
    KEEP(CursorKind), KEEP(ItemMoveSetting), KEEP(ScanLineSync),
    KEEP(SettingsPanel), KEEP(SettingsPanelOffset), KEEP(SettingsPanelSpeed), KEEP(SettingsVolumeText),
    KEEP(NameLabelMode),
    KEEP(ChatColour), KEEP(SpeakingRange), KEEP(ChatFontSize), KEEP(ChatColumns), KEEP(ChatLogCount),
    KEEP(ChatScrollOffset), KEEP(ChatBarShown), KEEP(RangeMarkerTimer),
    KEEP(savedSortMode),
    KEEP(ServerWindowState), KEEP(ServerWindowOpeners),
    KEEP(MessageWindowSetup), KEEP(MessagePictures), KEEP(MessageInputBox), KEEP(HealRows), KEEP(HealInjuredTotal),
    KEEP(ShopItemRecord), KEEP(ShopState), KEEP(ShopRows), KEEP(ShopTotalText), KEEP(ShopTotalColour),
    KEEP(ShopSideTotalText), KEEP(ShopConfirm), KEEP(ShopLastHovered),
    KEEP(BankColumns), KEEP(StoredPets), KEEP(storedGold),
    KEEP(MailHistory), KEEP(GuildMailHistory), KEEP(MiniMailContact), KEEP(MiniMailHistory), KEEP(MiniMailSequence),
    KEEP(CardOrder), KEEP(UnreadContactKind), KEEP(UnreadContactPage), KEEP(LegacyAddressPage), KEEP(MailImagesFolder),
    KEEP(MailHistoryView), KEEP(MailTarget), KEEP(LastMailTarget), KEEP(MailPetCandidates),
    KEEP(MailPetCandidateCount), KEEP(MailTextBox),
    KEEP(SkillMasterState), KEEP(SkillMasterForget), KEEP(SkillMasterLearn), KEEP(SkillMasterPets),
    KEEP(SkillMasterSlots), KEEP(SkillMasterView), KEEP(SkillMasterQuestion), KEEP(AppearanceState),
    KEEP(NumberBoxState),
    KEEP(clientAddress),
    KEEP(ProfileStore), KEEP(ProfileWorkCopy), KEEP(CatalogEditList), KEEP(ProfileBoxes), KEEP(ProfileFields),
    KEEP(TitleDeleteMode), KEEP(TitleScroll), KEEP(FreeTitleEdit), KEEP(FreeTitleBox), KEEP(TitleTargetMember),
    KEEP(FamilyTitleScroll), KEEP(FamilyTitleChoice),
    KEEP(BoardPage), KEEP(GroupMailList),
    KEEP(AddressBookState),
    KEEP(CatalogInfo), KEEP(CatalogListA), KEEP(CatalogListB), KEEP(CatalogListC), KEEP(CatalogSearch), KEEP(CatalogEditFirst),
    KEEP(PlayerSheet), KEEP(MiniMailTarget), KEEP(MiniMailBox), KEEP(ProfileView),
    KEEP(PetMailChosenPet),
    // ui_legacy
    KEEP(WindowKindTable), KEEP(mainKind), KEEP(sideKind), KEEP(mapKindWasOpen), KEEP(hoverKind),
    KEEP(albumIndex), KEEP(albumListPage), KEEP(albumFromRecord), KEEP(albumFigure), KEEP(AlbumRecordFrame),
    KEEP(AlbumListFrame), KEEP(chosenPetSlot), KEEP(PetListFrame), KEEP(PetDetailFrame), KEEP(PetRenameFrame),
    KEEP(petFigure), KEEP(PetRenameBox), KEEP(petRenameStarted), KEEP(PetStatePanel), KEEP(GestureFrame),
    KEEP(ItemWindowFrame), KEEP(LegacyItemWindow), KEEP(SplitRequest), KEEP(StampChoice),
    KEEP(chosenSkillSlot), KEEP(workRequestSent),
    KEEP(LegacyShop),
    KEEP(GatherResultFrame), KEEP(GatherProgressFrame), KEEP(GatherPose), KEEP(TreatmentFrame), KEEP(treatmentPreview), KEEP(fpShortageNeed), KEEP(FpShortageFrame), KEEP(TargetListFrame), KEEP(TargetDetailFrame), KEEP(targetListPage), KEEP(EngraveCharErrorFrame), KEEP(EngraveBlankErrorFrame), KEEP(SplitCountFrame),
    KEEP(LegacyPetSkills), KEEP(petSkillPage), KEEP(petSkillPageCount), KEEP(chosenPetSkill), KEEP(chosenLessonPet), KEEP(chosenLessonSlot), KEEP(petSkillMessage), KEEP(petLessonFigureGraphic), KEEP(skillMasterFigures), KEEP(SkillMasterMenuFrame), KEEP(SkillLearnFrame), KEEP(SkillForgetFrame), KEEP(PetSkillListFrame), KEEP(PetChoiceFrame), KEEP(PetSlotChoiceFrame), KEEP(PetLessonConfirmFrame),
    KEEP(LegacyMessageButtons), KEEP(LegacyMessageBoxState), KEEP(LegacyMessageInputBox), KEEP(LegacyMessageBoxFrame), KEEP(LegacySelectListFrame), KEEP(LegacyTradeMenuFrame), KEEP(LegacyGiveReceiveMenuFrame), KEEP(legacyTradeMenuFigure), KEEP(legacyGiveMenuFigure), KEEP(legacyGiveReceiveDirection), KEEP(LegacyExchangeRecord), KEEP(LegacyExchangeState), KEEP(LegacyExchangeListFrame), KEEP(LegacyExchangeConfirmFrame), KEEP(legacyExchangeFigure), KEEP(LegacyGiveState), KEEP(LegacyGiveCountFrame), KEEP(LegacyGiveConfirmFrame), KEEP(legacyGiveCountFigure),
    KEEP(itemSkillTarget), KEEP(itemSkillKind), KEEP(itemSkillMode), KEEP(itemSkillState), KEEP(itemSkillWorkStart), KEEP(itemSkillWorkTime), KEEP(engravingName), KEEP(shownTargetName), KEEP(shownTargetGraphic), KEEP(EngravingNameBox), KEEP(engravingBoxStarted), KEEP(recipeListPage), KEEP(craftMaterialChosen), KEEP(craftState), KEEP(gemMaterialChosen), KEEP(gemState), KEEP(craftWorkStart), KEEP(craftWorkTime), KEEP(gemWorkStart), KEEP(gemWorkTime), KEEP(productionMaterialCount), KEEP(itemSkillPickText), KEEP(itemSkillPose), KEEP(craftPose), KEEP(gemPose), KEEP(itemSkillPreview), KEEP(craftPreview), KEEP(craftDragSource), KEEP(gemDragSource), KEEP(ItemSkillResultFrame), KEEP(EngravingNameFrame), KEEP(ItemTargetFrame), KEEP(CraftResultFrame), KEEP(CraftMaterialFrame), KEEP(CraftRecipeFrame), KEEP(RecipeListFrame), KEEP(GemMaterialFrame), KEEP(GemInsertFrame),
    KEEP(StatusWindowFrame), KEEP(SkillListFrame), KEEP(SkillAbilityFrame), KEEP(MapWindowFrame),
    KEEP(statusLastPage), KEEP(battleRowTime), KEEP(titleActionTime), KEEP(titleNameBox), KEEP(titleNameBoxInUse),
    KEEP(titlePage), KEEP(titlePageCount), KEEP(titleDeleteMode), KEEP(freePointMarkerOn),
    KEEP(freePointMarkerRunning), KEEP(freePointMarkerTime),
    KEEP(bottomBarLeft), KEEP(BottomBarTop), KEEP(BottomBarButtons), KEEP(bottomBarHeightCopy),
    KEEP(bottomBarHeightSecondCopy), KEEP(legacyStartupRuns),
    KEEP(SystemMenuFrame), KEEP(LogoutPageFrame), KEEP(ChatPageFrame), KEEP(WordPageFrame), KEEP(BgmPageFrame), KEEP(SePageFrame), KEEP(CursorPageFrame), KEEP(ItemMovePageFrame), KEEP(ScanLinePageFrame), KEEP(ChatButtonPageFrame), KEEP(GoldPadFrame), KEEP(SystemMenuButtons), KEEP(ChatPageButtons), KEEP(BgmPageButtons), KEEP(SePageButtons), KEEP(CursorPageButtons), KEEP(ItemMovePageButtons), KEEP(ScanLinePageButtons), KEEP(ChatButtonPageButtons), KEEP(GoldDropAmount), KEEP(WordRegistrationRow), KEEP(settingsTableBuilds),
    KEEP(LegacyBankState), KEEP(LegacyBankFrame),
    KEEP(LegacyTradeState), KEEP(LegacyTradePartners), KEEP(targetCandidatePage), KEEP(targetCandidatePageAnswer), KEEP(LegacyTargetDetailFrame), KEEP(LegacyTargetCharacterFrame), KEEP(LegacyTradePartnerFrame), KEEP(LegacyTradeFrame), KEEP(TradeItems), KEEP(TradePets), KEEP(TradeState),
    KEEP(LegacyAddressState), KEEP(LegacyStampChoice), KEEP(LegacyBuryChoice), KEEP(LegacyMailItemChoice), KEEP(legacyBuryExcludedSlot), KEEP(LegacyPetMailBox), KEEP(legacyBattleResultOpened), KEEP(legacyDuelRecordOpened), KEEP(LegacyAddressFrame), KEEP(LegacySortOrderFrame), KEEP(LegacyDeleteCardFrame), KEEP(LegacyMailKindFrame), KEEP(LegacyCardMailFrame), KEEP(LegacyCardHistoryFrame), KEEP(LegacyCarrierPetFrame), KEEP(LegacyDuelRecordFrame), KEEP(LegacyBattleResultFrame), KEEP(LegacyStampChoiceFrame), KEEP(LegacyBuryChoiceFrame), KEEP(LegacyMailItemFrame), KEEP(LegacyPetMailFrame),
    KEEP(guildMemberOrder), KEEP(guildSortMode), KEEP(guildBookPage), KEEP(guildComposePage), KEEP(guildComposeMarks), KEEP(guildComposeBox), KEEP(petMailBox), KEEP(petMailItem), KEEP(petMailItemPage), KEEP(petMailItemHovered), KEEP(guildMailPet), KEEP(guildMailMember), KEEP(guildHistoryMember), KEEP(guildHistoryPage), KEEP(guildRemoveMember), KEEP(guildTitleMember), KEEP(guildEditAllowed), KEEP(guildUnreadMarkers), KEEP(GuildTitleChoice), KEEP(GuildDetails), KEEP(GuildBookFrame), KEEP(GuildSortFrame), KEEP(GuildHistoryFrame), KEEP(GuildMailKindFrame), KEEP(GuildComposeFrame), KEEP(GuildPetChoiceFrame), KEEP(GuildPetMailFrame), KEEP(GuildPetItemFrame), KEEP(GuildRemoveFrame), KEEP(GuildTitleFrame), KEEP(GuildDetailsFrame),
    // login
    KEEP(LoginFields), KEEP(LoginForm), KEEP(LoginPanelFade),
    KEEP(CurrentCharacterSlot), KEEP(chosenFaceGraphic),
    KEEP(MessageBox), KEEP(YesNoFrameBox),
    KEEP(ConnectPopup),
    KEEP(connectStepState), KEEP(requestState), KEEP(requestStartTime), KEEP(loginAccepted),
    KEEP(loginResultCode), KEEP(charListResult), KEEP(charLoginResult), KEEP(charLogoutResult),
    KEEP(createCharResult), KEEP(deleteCharResult), KEEP(loginUser), KEEP(loginPassword), KEEP(loginUserAgain),
    KEEP(newCharacterArgs),
    KEEP(ServerSelect),
    KEEP(CharListPopup), KEEP(CharDeletePopup), KEEP(CreateCharPopup), KEEP(CharLoginPopup),
    KEEP(CharLogoutPopup),
    KEEP(CharacterCreate), KEEP(CharacterScreenMessage), KEEP(LogoutTransitionStep),
    // core
    KEEP(MainWindow), KEEP(WindowActive), KEEP(WindowMode), KEEP(WindowPos), KEEP(DisplayLost), KEEP(PaletteSwitchPending),
    KEEP(CurrentCursor),
    KEEP(GameMode), KEEP(ScreenStep), KEEP(PendingGameMode), KEEP(PendingScreenStep),
    KEEP(ClientCommandLine), KEEP(NewestPath), KEEP(DataFolder), KEEP(BinFolder), KEEP(MapFolder),
    KEEP(BinFileNames), KEEP(TcpNoDelay), KEEP(RequestedDrawMode), KEEP(seEnabled), KEEP(bgmEnabled),
    KEEP(LogoState),
    KEEP(NextFrameTime), KEEP(SkipCounter), KEEP(FrameCounter), KEEP(FrameDrawMode), KEEP(KeepAlivePasses),
    KEEP(KeepAliveLastPass),
    // window sets and the layout file
    KEEP(StatusPanelSize), KEEP(ActionBarFold), KEEP(ChatBarVariant), KEEP(ChatLines), KEEP(HotkeyLayout),
    KEEP(ItemPanelState), KEEP(BattleItemPanelState), KEEP(AddressPreviewMode), KEEP(GroupMailSelection),
    KEEP(TargetListItemSlot), KEEP(TargetListOpenCount), KEEP(LayoutImage), KEEP(UserFileHooks),
    KEEP(NpcWindowServices), KEEP(PickListPage), KEEP(PickListPageCount), KEEP(WalkAwayPoint),
    KEEP(CharacterPickList), KEEP(TargetDetailList), KEEP(NamePickList), KEEP(ChoiceBox),
    KEEP(ChoicePicture), KEEP(ServerTextStore), KEEP(ConfirmDialogSetup), KEEP(ServerWindowOpenings),
    KEEP(AfterBattleRequest), KEEP(BattleResult), KEEP(DuelRecord),
    // bottom bar and chat bar
    KEEP(MouseOverBottomBar), KEEP(BottomBarCalls), KEEP(ChatColumnStep), KEEP(ChatLineStep),
    // battle command input
    KEEP(CommandInput), KEEP(CommandWindowHooks), KEEP(targetKindFlags),
    // HUD windows
    KEEP(StatusPanelLpText), KEEP(StatusPanelFpText), KEEP(HudBlinkCounter), KEEP(StatusIconFlags),
    KEEP(StatusPanelHooks), KEEP(selectedPetRow), KEEP(petFigureDirection), KEEP(lastHudRequestTick),
    KEEP(GestureMarks), KEEP(lastGestureTick), KEEP(HeldZooms), KEEP(MapNameCodePage),
    // battle attack acts
    KEEP(ComboMotionStep),
    KEEP(ItemUseSlot), KEEP(itemMoveFrom), KEEP(itemMoveTo), KEEP(ItemMoveHooks), KEEP(itemWindowMode),
    KEEP(equipmentPanelOffset), KEEP(equipmentPanelSpeed), KEEP(amountDialogCallback),
    KEEP(battleEquipmentPanelOffset), KEEP(battleEquipmentPanelSpeed), KEEP(battleHoveredItemSlot),
    KEEP(battleItemPopupPage),
    KEEP(itemUseSelectionSlot), KEEP(heldItemIcon), KEEP(heldItemFlags),
    // item popups, item and pet drags, item-use target lists
    KEEP(ItemPopupKey), KEEP(itemPopupX), KEEP(itemPopupY), KEEP(ItemPopupSources), KEEP(itemDropAllowed),
    KEEP(petDragMode), KEEP(ItemDragHooks), KEEP(TargetCandidates), KEEP(targetCandidateCount), KEEP(targetCandidateAnswers),
    KEEP(chosenTargetCandidate), KEEP(TargetDetailRows), KEEP(targetDetailCount),
    // gathering and target-skill windows
    KEEP(GatheringWindow), KEEP(GatherResult), KEEP(SkillTargets), KEEP(HealResult),
    // pet list and pet pages
    KEEP(PetStates), KEEP(listBattlePet), KEEP(standbyPets), KEEP(standbyCount), KEEP(listWalkingPet),
    KEEP(petListDragging), KEEP(draggedPetRow), KEEP(shownPetRow), KEEP(PetShownName), KEEP(PetNameField),
    KEEP(PetNameBox), KEEP(petKeySnapshot), KEEP(petWindowsDirty), KEEP(petSkillDragging), KEEP(petSkillDragFrom), KEEP(petSkillDragTo),
    KEEP(AlbumImage), KEEP(albumTopRow), KEEP(shownAlbumRecord), KEEP(albumFigureDirection),
    // hot-key list
    KEEP(EditingPhraseRow), KEEP(phraseFieldDef),
    // hot keys
    KEEP(lastScreenshotTick),
    // the colour a colour code carries into later texts, the frame reuse
    // counters, the cut map's cells, the character slots' figures
    KEEP(CarriedTextColour), KEEP(BackBufferDraws), KEEP(FrameWorkDeferred), KEEP(CutRecords), KEEP(CutHeader),
    KEEP(CutAutoColors), KEEP(CutCellActions), KEEP(SlotPreview), KEEP(DeleteHintBox),
    // server windows' state, hooks a case may replace
    KEEP(BankWindowState), KEEP(FamilyPetState), KEEP(FamilySettingsState), KEEP(FeedBoxState),
    KEEP(TradeWindowState), KEEP(TradeItemMarks), KEEP(TradeItemSlotMap), KEEP(TradePetMarks), KEEP(TradePetSlotMap),
    KEEP(skillSwapPending), KEEP(bgmRefusedRow), KEEP(ItemBusyClearedHook), KEEP(ItemSwapHooks),
    KEEP(PassGraphicLookup), KEEP(ServerMessageObserver), KEEP(WeatherPlotPendingHook),
    // state their files kept to themselves before
    KEEP(RandomState), KEEP(pumpStarted), KEEP(recvDiscardingLine), KEEP(displayMarkersQueued),
    KEEP(NextFrameBoxSerial), KEEP(ConnectionLostBox), KEEP(scanKnown), KEEP(MapPointSlots), KEEP(MapPointStamp),
    KEEP(BalloonTexts), KEEP(connectStartTime), KEEP(Edition2Logo), KEEP(Edition3Title), KEEP(Edition4Title),
    KEEP(LogoGraphic), KEEP(LogoTick), KEEP(LogoDrawParams), KEEP(LogoColour), KEEP(LoadingGraphic),
    KEEP(AmountBox), KEEP(AmountDigits), KEEP(BattleItemGoldText), KEEP(battleLastHoveredSlot),
    KEEP(ItemWindowGoldText), KEEP(itemLastBagCell), KEEP(itemLastEquipmentCell), KEEP(PetCostText),
    KEEP(SkillRowState), KEEP(itemTargetCell), KEEP(itemTargetPage), KEEP(CraftMaterialChoice),
    KEEP(GemMaterialChoice), KEEP(BankOpening), KEEP(BankAmountBox), KEEP(BankLeftDigits), KEEP(BankRightDigits),
    KEEP(CatalogKeywordBox), KEEP(FamilyPetNameBox), KEEP(FamilySettingsEditBox), KEEP(FeedBoxOpening),
    KEEP(boardReopening), KEEP(BoardTextBox), KEEP(PetPanelAction), KEEP(BuySellCodes), KEEP(ChoiceRowPointers),
    KEEP(ShopGoldText), KEEP(TradeGoldBox), KEEP(TradePadResult),
};

#undef KEEP

// The bytes of Kept, one after the other, as the program started.
std::vector<unsigned char> StartBytes;

// Copies the listed globals one after the other into StartBytes. It runs once, before the first
// case, so the copy holds the values the program's static initialisers left, which need not be
// zero: a volume or an option with a start value comes back with that value. It must not run again
// after a case, or the leftovers of that case would become the start state of all later ones.
void noteStart(void)
{
    // Counts the bytes first, so that the buffer is allocated once at its full length.
    size_t total = 0;
    for (const KeptGlobal& g : Kept)
        total += g.size;
    // Makes the copy begin at offset 0, where resetClient begins to read.
    StartBytes.clear();
    // Only sets memory aside; the vector stays empty, and the inserts below give it its length.
    StartBytes.reserve(total);
    // No offsets are stored. An entry's place in StartBytes follows from the sizes of the entries
    // before it: with sizes 4, 8 and 2 the entries lie at 0, 4 and 12. The reading loop in
    // resetClient must therefore go through Kept in the same order.
    for (const KeptGlobal& g : Kept) {
        // Reading any object through unsigned char is allowed by the language, whatever its real
        // type.
        const unsigned char* bytes = (const unsigned char*)g.at;
        // Appends exactly g.size bytes, padding inside structs included, so the copy back restores
        // the object byte for byte.
        StartBytes.insert(StartBytes.end(), bytes, bytes + g.size);
    }
}

// Puts the client back after a case in three stages: release what it holds, call the resets of
// single parts, then copy the start bytes over the listed globals. The stages cannot change
// places. The release functions find their buffers, files and handles through those same globals,
// so copying first would lose the pointers and leak what they lead to. It runs before the platform
// layer's reset, so platform objects can still be released properly. It also runs after cases that
// started nothing, so each call here has to work when there is nothing to release.
void resetClient(void)
{
    // What the client holds, released by its own functions as at shutdown
    // (without the files shutdown writes).
    releaseDirectMusic();
    // After MIDI, in the same order as in the sound fixture's TearDown. For a sound test both
    // calls are then repeats and find everything released. endSound leaves soundDisabled at 1; the
    // copy at the end gives that flag its start value again, so the next case does not inherit
    // switched-off sound.
    endSound();
    // The music stream has a close of its own. The globals that describe the music, such as
    // bgmStreamed and bgmBuffer, return to their start values only in the final copy.
    closeBgmStream();
    // Counterpart of allocOwnPalettes in the display start. OwnPaletteSlots is in Kept, so the
    // slots must be freed while they still hold what was allocated.
    freeOwnPalettes();
    // Counterpart of allocConvTables. ConvTables and baseConvTable are overwritten by the copy
    // below, after which the tables could no longer be found.
    freeConvTables();
    // Takes down what initDirectDraw set up. It needs Display and the surface handles as the case
    // left them, and those are in Kept as well.
    releaseDirectDraw();
    // The files belong to the data the last case used. The next case builds its own paths and
    // opens its own files, so none may stay open from before.
    closeGraphicFiles();
    // AnimeTable and AnimeCount return to their start values together in the copy, so the count
    // never describes a table that has been released.
    releaseAnimationData();
    // FontSlots is in Kept; the fonts in it have to be deleted before the slots are overwritten.
    deleteFonts();
    // Ends the input method before the windows go. The composition and candidate texts it worked
    // on are plain globals and are put back by the copy.
    endIme();
    // Windows first: a sprite control kills its Action, which the action
    // list frees next.
    releaseWindows();
    // Frees the actions still in the list. ActionListHead and ActionListTail then get their start
    // values from Kept, so the next InitActionList does not find links to freed actions.
    EndActionList();
    // Ends the connection before the codec's buffers are freed on the next line, so nothing is
    // still sending or receiving through them.
    stopNetwork();
    // The buffers are allocated by the codec and freed by it; they are not the same as SendBuffer
    // and RecvBuffer, which are listed in Kept.
    freeCodecBuffers();
    // Has to come before the copy, which sets ClickGuardNodeCount back and would make the count
    // disagree with nodes that still exist.
    freeClickGuard();
    // From here on the calls restore state instead of releasing memory. Each covers variables of
    // its own part of the client, and a variable covered here need not appear in Kept. When one of
    // these functions stops resetting a variable, that variable has to be added to the table.
    resetPaletteState();
    // The same function the display start calls. The hover and hint values that belong to the
    // windows are separate globals and are listed in Kept.
    resetMouseState();
    // Deals with the desktop's cursor, which is not part of the client's plain data; CurrentCursor
    // itself comes back with the copy.
    resetSystemCursor();
    // A case may end in the middle of a transition, and the next one must not begin with half of
    // it still to run. transitionStart is restored separately, through Kept.
    resetScreenTransitions();
    // Keeps the next case's first frame from being compared with a picture the last case drew,
    // which could make it be reused instead of drawn.
    forgetDrawnFrame();
    // Tests count these records, so calls left from an earlier case would make a later count too
    // high.
    resetStandInCalls();
    // A separate call from the one above: that one deals with the calls recorded, this one with
    // the results set for them, which would otherwise steer the next case.
    clearStandInResults();
    clearHandlerCalls();
    // The sprite tables live for the whole run: the client never frees them.
    free(SpriteCache);
    // free accepts null, so a case that never called allocSpriteTables passes through here
    // unharmed. After a case that did, the pointer is stale until the copy below overwrites it, so
    // no call that reads the sprite tables may be put in between.
    free(SpriteInfoTable);
    // The last release before the copy. A new table that lives for the whole run and has no
    // release function belongs beside these, with its pointer in Kept; freeing it without listing
    // the pointer would make the next case's reset free the same memory twice.
    free(GraphicNoIndex);

    // Read position in the start copy. noteStart must have run before, which the case reset
    // ensures by calling it before the first case.
    const unsigned char* start = StartBytes.data();
    // Walks the table in the order noteStart used, since the copy carries no names or offsets.
    // Entries may be added or moved freely within Kept, because both loops follow the table. A
    // global listed twice simply receives the same bytes twice.
    for (const KeptGlobal& g : Kept) {
        // Overwrites the object without running any assignment or destructor, which is why only
        // plain data may be listed. Pointers to allocated memory get their start value here, and
        // hooks a case replaced get back the function they held at the start.
        memcpy(g.at, start, g.size);
        // Steps past the bytes just used; after the last entry start stands at the end of
        // StartBytes.
        start += g.size;
    }
}

// Registers the two functions while the program's static objects are being initialised, before
// main runs; the value only gives the call a place to stand. It follows StartBytes in this file,
// so the vector is constructed first. The order of initialisation between files is not fixed by
// the language, so this reset must not count on one from another file having run before it.
const int added = addCaseReset(noteStart, resetClient);

} // namespace
