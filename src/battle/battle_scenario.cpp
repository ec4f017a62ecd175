/*
 * Assembles a playable battle in a scene: collision rules, play manager, spawner, pools,
 * templates, walls, weapons and drones. The constructor first makes everything from plain objects,
 * so each slot of the manager and spawner is filled, and use_prefabs then swaps in real templates
 * where they load. Weapons and drones are built last, on whichever templates won. After that
 * start_chapter begins a run. The scenario shares its state with the game through handles on the
 * play manager and the spawner, so the order of the steps matters.
 */
#include "battle/battle_scenario.hpp"

#include "battle/battle_drones.hpp"
#include "battle/battle_panels.hpp"
#include "battle/battle_pause_keys.hpp"
#include "battle/battle_weapons.hpp"
#include "battle/boss_bar_intro.hpp"
#include "battle/rocket.hpp"

#include "combat/battle_layers.hpp"
#include "combat/bullet.hpp"
#include "combat/enemy_monster.hpp"
#include "combat/player1.hpp"
#include "combat/player1_movement.hpp"
#include "combat/wall.hpp"
#include "data/monster_skill_rules.hpp"
#include "platform/base/log.hpp"
#include "platform/physics/box_collider2d.hpp"
#include "platform/physics/circle_collider2d.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/prefab/prefab_library.hpp"
#include "platform/render/camera2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/joystick.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "presentation/sound_manager.hpp"

namespace chipstorm {

namespace {

// Templates are inactive so that they neither run nor show; whoever clones one has to activate the
// copy.
engine::GameObject& make_template(engine::Scene& m_scene, engine::GameObject& m_parent,
                                  const std::string& m_name, const std::string& m_tag, int m_layer) {
    engine::GameObject& obj = m_scene.create_object(m_name, &m_parent);
    obj.set_tag(m_tag);
    obj.set_layer(m_layer);
    obj.set_active(false);
    return obj;
}

}  // namespace

BattleScenario::BattleScenario(engine::Scene& m_scene, DataManager& m_dM, BattleScenarioOptions m_options)
    : scene_(m_scene), dM_(m_dM), options_(m_options) {
    auto& physics = engine::PhysicsWorld::of(scene_);
    // Bullets ignore each other, and each side's shots pass through their own side: the player's
    // through the robot, the enemies' through monsters.
    physics.set_layer_collision(layer_pbullet, layer_pbullet, false);
    physics.set_layer_collision(layer_ebullet, layer_ebullet, false);
    physics.set_layer_collision(layer_pbullet, layer_ebullet, false);
    physics.set_layer_collision(layer_pbullet, layer_player, false);
    physics.set_layer_collision(layer_ebullet, layer_monster, false);
    // A healing field in a packed crowd would otherwise touch every monster in it.
    for (int l = 0; l < 32; ++l)
        if (l != layer_player) physics.set_layer_collision(layer_player_area, l, false);

    // A caller may supply the parent for everything built here; otherwise a new root object is
    // made.
    world_ = options_.world ? options_.world : &scene_.create_object("playWorldObj");
    templates_ = &scene_.create_object("templates", world_);
    // With the parent inactive, anything placed below it stays out of play even if its own flag is
    // on.
    templates_->set_active(false);

    // A manager passed in is filled in place, so its handles for the pools and templates are
    // overwritten below.
    if (options_.play_manager) {
        pM_ = options_.play_manager;
    } else {
        engine::GameObject& battle = scene_.create_object("PlayManager", world_);
        pM_ = &battle.add_component<PlayManager>();
    }
    pM_->_dM = &dM_;
    engine::GameObject& spawner_obj = scene_.create_object("EnemySpawner", world_);
    eS_ = &spawner_obj.add_component<EnemySpawner>();
    eS_->_pM = pM_;
    eS_->_dM = &dM_;
    pM_->_eS = eS_->handle_as<EnemySpawner>();
    const float h = options_.arena_half_size;
    // The arena is centred on the origin; make_walls puts the walls 2 units further out than this
    // area.
    eS_->set_spawn_area({0, 0}, {h, h});

    pM_->playerPrefab = make_robot_template().handle();
    make_walls();
    engine::GameObject& p_bullets = make_pool("p_bullet_0", "Untagged", layer_pbullet);
    make_bullet_template(p_bullets);
    pM_->p_bullet_group_tr = {p_bullets.handle()};
    pM_->p_bullet_m_group_tr = {make_pool("p_bullet_m_0", "Untagged", layer_pbullet).handle()};
    pM_->p_bullet_i_group_tr = {make_pool("p_bullet_i_0", "Untagged", layer_pbullet).handle()};
    // The loop below appends, so entries of a manager that was passed in must go first, or the
    // index would no longer match the bullet kind.
    pM_->e_bullet_group_tr.clear();
    pM_->e_bullet_impact_group_tr.clear();
    for (int k = 0; k < enemy_bullet_kinds; ++k) {
        const std::string kind = std::to_string(k);
        pM_->e_bullet_group_tr.push_back(make_pool("e_bullet_" + kind, "ebullet", layer_ebullet).handle());
        pM_->e_bullet_impact_group_tr.push_back(make_pool("e_impact_" + kind, "Untagged", 0).handle());
    }
    pM_->target_pos_ptr = make_pool("target_pos", "Untagged", 0).handle();
    pM_->ruby_ptr = make_pool("ruby", "ruby", layer_pickup).handle();
    pM_->ruby2_ptr = make_pool("ruby2", "ruby2", layer_pickup).handle();
    pM_->ruby_up_ptr = make_pool("ruby_up", "Untagged", 0).handle();
    pM_->ruby2_up_ptr = make_pool("ruby2_up", "Untagged", 0).handle();
    pM_->step_effect_ptr = make_pool("step_effect", "Untagged", 0).handle();
    // Unlike the pools, these parents start without a template child; their templates are kept in
    // medikitPrefabs.
    pM_->medikit_ptr = scene_.create_object("medikit", world_).handle();
    pM_->medikit2_ptr = scene_.create_object("medikit2", world_).handle();
    // The order counts: use_prefabs replaces index 0 with medikit and index 1 with medikit2.
    pM_->medikitPrefabs = {make_template(scene_, *templates_, "medikit", "medikit", layer_pickup).handle(),
                           make_template(scene_, *templates_, "medikit2", "medikit2", layer_pickup).handle()};
    pM_->box_ptr = scene_.create_object("box", world_).handle();
    pM_->box_opened_ptr = scene_.create_object("box_opened", world_).handle();
    pM_->turret_ptr = scene_.create_object("turret", world_).handle();
    // Must start empty, as a drone's child index in this group is its id.
    pM_->drone_ptr = scene_.create_object("drone", world_).handle();
    pM_->bombarding_group_tr = scene_.create_object("bombarding", world_).handle();
    pM_->healing_effect_group_tr = scene_.create_object("healing", world_).handle();
    pM_->e_healing_effect_group_tr = scene_.create_object("e_healing", world_).handle();
    pM_->boxPrefab = make_template(scene_, *templates_, "box", "box", layer_field).handle();
    pM_->event_filed_obj_prefab =
        make_template(scene_, *templates_, "event_obj", "event_obj", layer_field).handle();
    // Pick-ups and field objects are found by the robot's touch.
    for (ObjHandle* touched : {&pM_->ruby_ptr, &pM_->ruby2_ptr}) make_touchable((*touched)->child(0), 0.3f);
    for (ObjHandle& medikit : pM_->medikitPrefabs) make_touchable(*medikit, 0.3f);
    for (ObjHandle* field : {&pM_->boxPrefab, &pM_->event_filed_obj_prefab}) make_touchable(**field, 0.5f);
    // Sits directly in the world and not among the templates, because this object itself is used
    // and not a copy of it.
    engine::GameObject& rocket = make_template(scene_, *world_, "rocketGroup", "Untagged", layer_field);
    rocket.add_component<engine::Rigidbody2D>(engine::BodyType::kinematic);
    // Small enough that landing one unit beside the robot is not yet boarding it.
    rocket.add_component<engine::CircleCollider2D>(0.3f).set_trigger(true);
    rocket.add_component<Rocket>();
    pM_->rocketGroup = rocket.handle();

    // Slot i belongs to data row i, while the name carries the row's id. With ids 10 and 20, slot
    // 1 holds monster_20.
    for (const MonsterInform& row : dM_.monsterInformData.monsters)
        eS_->enemyPrefab.push_back(make_monster_template("monster_" + std::to_string(row.id)).handle());
    // Bosses are named by their position in the data, not by an id.
    for (std::size_t b = 0; b < dM_.bossInformData.monsters.size(); ++b)
        eS_->bossPrefab.push_back(make_monster_template("boss_" + std::to_string(b)).handle());
    // Comes after all plain templates exist, because a prefab that fails to load leaves the plain
    // one in its slot.
    if (options_.prefabs) use_prefabs();
    // Built after the prefab swap, so the robot and the other handles reached through it are the
    // final ones. Follow points added earlier would end up on a robot that is then replaced.
    const WeaponBuild build{
        scene_, *pM_, dM_, *world_, *templates_, options_.prefabs, dM_.resources().root() / "sprites"};
    // Weapons go first, since the drone step reads the turret templates, which nothing earlier in
    // this constructor fills.
    build_battle_weapons(build);
    build_battle_drones(build);
}

void BattleScenario::start_chapter(int m_chapter) {
    // The chapter has to be in the player data before initPlay, which is not given it as an
    // argument.
    dM_.myPlayerData.current_chapter = m_chapter;
    pM_->initPlay(false, false, false);
    if (auto* sound = SoundManager::Instance(); sound && dM_.gameInform) {
        const auto& tracks = dM_.gameInform->chapter_bgm_index;
        // A chapter beyond the list falls back to track 0: with five entries, chapter 4 plays the
        // last one and chapter 5 plays track 0. The chapter must not be negative, as only the
        // upper end is checked.
        sound->PlayBattleBGM(m_chapter < static_cast<int>(tracks.size()) ? tracks[m_chapter] : 0);
    }
}

namespace {

// Finds a component by its path below the root. A missing object and a missing component are both
// logged and give an empty handle, so a HUD lacking one part still gets the rest wired.
template <class T>
engine::Handle<T> part(engine::GameObject& m_root, std::string_view m_path) {
    engine::GameObject* obj = m_root.find(m_path);
    T* c = obj ? obj->get_component<T>() : nullptr;
    if (!c) engine::log_error("battle hud has no " + std::string(m_path));
    return c ? c->template handle_as<T>() : engine::Handle<T>();
}

// Says nothing when the object is missing, because the gauge loop in wire_hud uses an empty handle
// as its normal end.
ObjHandle part_obj(engine::GameObject& m_root, std::string_view m_path) {
    engine::GameObject* obj = m_root.find(m_path);
    return obj ? obj->handle() : ObjHandle{};
}

}  // namespace

// The paths are fixed names inside the HUD prefab, so renaming an object there breaks its link
// here.
void BattleScenario::wire_hud(engine::GameObject& m_hud) {
    pM_->exp_fill_back = part<engine::Image>(m_hud, "exp_bar/fill_back");
    pM_->exp_fill = part<engine::Image>(m_hud, "exp_bar/fill");
    pM_->exp_text = part<engine::Text>(m_hud, "exp_text");
    eS_->wave_front_img = part<engine::Image>(m_hud, "wave_bar/fill");
    eS_->wave_text = part<engine::Text>(m_hud, "wave_text");
    pM_->boss_ui_obj = part_obj(m_hud, "boss_ui");
    if (engine::GameObject* boss_ui = pM_->boss_ui_obj.get()) {
        // Keeps an intro the prefab brought, with its own delay, and adds one with defaults
        // otherwise. Either way it needs the manager set here.
        auto* intro = boss_ui->get_component<BossBarIntro>();
        (intro ? *intro : boss_ui->add_component<BossBarIntro>())._pM = pM_;
    }
    pM_->boss_hp_fill_delay = part<engine::Image>(m_hud, "boss_ui/frame/fill_back");
    pM_->boss_hp_fill = part<engine::Image>(m_hud, "boss_ui/frame/fill");
    pM_->indicator_obj = part_obj(m_hud, "indicator_boss");
    pM_->indicator_box_obj = part_obj(m_hud, "indicator_box");
    pM_->dmg_red_panel = part_obj(m_hud, "dmg_red_panel");
    // Cool-down gauges by index (turrets, mines, shield); a gauge shows while its chipset is placed.
    pM_->weapons.turret_progress_images.clear();
    // Stops at the first number that is missing, so the gauges must be numbered without a gap:
    // with 0, 1 and 3 present, the list ends after two.
    for (int k = 0;; ++k) {
        ObjHandle fill = part_obj(m_hud, "gauges/gauge_" + std::to_string(k) + "/fill");
        if (!fill) break;
        pM_->weapons.turret_progress_images.push_back(fill);
    }
    // Taken from one fixed gauge number, so this text does not follow if the gauges are
    // renumbered.
    pM_->weapons.shiled_remain_sec_text = part_obj(m_hud, "gauges/gauge_8/sec");
}

// On success the slot points to the loaded template; the plain one stays behind, inactive, under
// the templates object. On failure the slot is unchanged and the battle runs with the plain one.
void BattleScenario::use_prefab(ObjHandle& m_slot, const std::string& m_name) {
    auto made = options_.prefabs->instantiate_template(scene_, "battle/" + m_name, templates_);
    if (!made) {
        engine::log_error(made.error().text());
        return;
    }
    m_slot = made.object()->handle();
}

// Needs a prefab library and the slots already filled by the constructor, as it indexes into the
// lists without checking their length.
void BattleScenario::use_prefabs() {
    use_prefab(pM_->playerPrefab, "robot");
    // Relies on the enemy list running parallel to the monster rows, which the constructor ensures
    // by adding one template per row.
    for (std::size_t i = 0; i < eS_->enemyPrefab.size(); ++i)
        use_prefab(eS_->enemyPrefab[i], "monster_" + std::to_string(dM_.monsterInformData.monsters[i].id));
    for (std::size_t b = 0; b < eS_->bossPrefab.size(); ++b)
        use_prefab(eS_->bossPrefab[b], "boss_" + std::to_string(b));
    use_prefab(pM_->boxPrefab, "box");
    use_prefab(pM_->event_filed_obj_prefab, "event_obj");
    use_prefab(pM_->medikitPrefabs[0], "medikit");
    use_prefab(pM_->medikitPrefabs[1], "medikit2");
    // Pool templates sit at child 0 of their pool.
    const std::pair<ObjHandle*, const char*> pools[] = {{&pM_->p_bullet_group_tr[0], "bullet_player"},
                                                        {&pM_->e_bullet_group_tr[0], "bullet_enemy"},
                                                        {&pM_->e_bullet_impact_group_tr[0], "impact_enemy"},
                                                        {&pM_->target_pos_ptr, "target_marker"},
                                                        {&pM_->ruby_ptr, "ruby"},
                                                        {&pM_->ruby2_ptr, "ruby2"},
                                                        {&pM_->ruby_up_ptr, "ruby_up"},
                                                        {&pM_->ruby2_up_ptr, "ruby2_up"},
                                                        {&pM_->step_effect_ptr, "step_effect"}};
    // Replaces a pool's plain template with a loaded one. Anything the constructor added to the
    // old template, such as colliders or a Bullet, goes with it, so the prefab has to bring its
    // own.
    const auto use_pool_template = [&](ObjHandle* m_pool, const std::string& m_name) {
        engine::GameObject* parent = m_pool->get();
        auto made = options_.prefabs->instantiate_template(scene_, "battle/" + m_name, parent);
        // Without the prefab the plain template stays in place, and no error is logged.
        if (!parent || !made) return;
        // The loaded object is added behind the old template, at index 1. Moving it to 0 pushes
        // the old one to 1, where the next line removes it.
        made.object()->set_sibling_index(0);
        // Removed at once, because an inactive child at index 1 would count as a free object and
        // be handed out.
        scene_.destroy_immediate(parent->child(1));
    };
    for (const auto& [pool, name] : pools) use_pool_template(pool, name);
    // Kind 0 is covered by the table above under names without a number; from kind 1 on the number
    // is part of the name.
    for (int k = 1; k < enemy_bullet_kinds; ++k) {
        use_pool_template(&pM_->e_bullet_group_tr[k], "bullet_enemy_" + std::to_string(k));
        use_pool_template(&pM_->e_bullet_impact_group_tr[k], "impact_enemy_" + std::to_string(k));
    }
    // Monster heals show the first free glow of this group; it holds as many as heal at once.
    for (int i = 0; i < 8; ++i)
        options_.prefabs->instantiate(scene_, "battle/heal_effect_enemy",
                                      pM_->e_healing_effect_group_tr.get());
    if (auto rocket = options_.prefabs->instantiate(scene_, "battle/rocket", world_)) {
        engine::GameObject& made = *rocket.object();
        if (!made.get_component<Rocket>()) made.add_component<Rocket>();
        // The plain rocket must go before its handle is overwritten, since that handle is how it
        // is reached here.
        scene_.destroy_immediate(*pM_->rocketGroup);
        pM_->rocketGroup = made.handle();
    }
    if (auto arena = options_.prefabs->instantiate(scene_, "battle/arena", world_)) {
        if (auto* area = arena.object()->find("spawn_area")) {
            // If the arena or its sprite is missing, the spawner still has the area the
            // constructor gave it.
            if (auto* spr = area->get_component<engine::SpriteRenderer>())
                eS_->enemy_spawn_area_spr = spr->handle_as<engine::SpriteRenderer>();
        }
    }
    if (auto hud = options_.prefabs->instantiate(scene_, "battle/hud", world_)) {
        wire_hud(*hud.object());
        // The HUD object doubles as the canvas for the panels, and it is also where the pause
        // button is looked up.
        make_battle_panels(scene_, *options_.prefabs, *hud.object(), *pM_);
    }
    use_presentation();
    engine::GameObject& cam = scene_.create_object("cvCam", world_);
    auto& camera = cam.add_component<engine::Camera2D>();
    camera.set_orthographic_size(11);
    pM_->cvCam = camera.handle_as<engine::Camera2D>();
}

void BattleScenario::use_presentation() {
    // The game scene brings its own sound manager, stick and pause handling; a battle alone needs them too.
    pM_->game_object().add_component<BattlePauseKeys>()._pM = pM_->handle_as<PlayManager>();
    // A sound manager that already exists is kept, so several battles or a surrounding game share
    // one.
    if (!SoundManager::Instance()) {
        if (auto sound = options_.prefabs->instantiate(scene_, "sound_manager", world_); !sound)
            engine::log_error(sound.error().text());
    }
    // A manager that came with its own stick needs no second one. Nothing unrelated to the stick
    // may be added below this point, or it would be skipped in that case.
    if (pM_->variableJoystick) return;
    engine::GameObject& canvas = scene_.create_object("joystick_canvas", world_);
    // Below the HUD's canvas, so the pause and level-up panels cover the stick as in the lobby's run.
    canvas.add_component<engine::Canvas>().set_sort_order(-1);
    canvas.add_component<engine::RectTransform>();
    auto made = options_.prefabs->instantiate(scene_, "battle/joystick", &canvas);
    auto* stick = made ? made.object()->get_component<engine::Joystick>() : nullptr;
    // Covers two failures with one check: the prefab did not load, or it loaded without a
    // Joystick. The message tells them apart, and the run goes on without a stick.
    if (!stick) {
        engine::log_error(made ? "battle/joystick has no Joystick" : made.error().text());
        return;
    }
    // The pad type comes from the player's saved choice, so it is set before the manager gets the
    // stick.
    stick->set_pad_type(dM_.myPlayerData.pad_type);
    pM_->variableJoystick = stick->handle_as<engine::Joystick>();
}

// The trigger lets the robot pass through while the touch is still reported.
void BattleScenario::make_touchable(engine::GameObject& m_obj, float m_radius) {
    m_obj.add_component<engine::Rigidbody2D>(engine::BodyType::kinematic);
    m_obj.add_component<engine::CircleCollider2D>(m_radius).set_trigger(true);
}

// Tag and layer go on the template and not on the pool node, so clones carry them. The node itself
// stays active, as otherwise no object taken from the pool could appear.
engine::GameObject& BattleScenario::make_pool(const std::string& m_name, const std::string& m_tag,
                                              int m_layer) {
    engine::GameObject& pool = scene_.create_object(m_name, world_);
    make_template(scene_, pool, m_name, m_tag, m_layer);
    return pool;
}

// Plain robot with the parts Player1 expects to find by handle: mounts, a step position and
// medikit points. Each part is a child, so clones of the robot need their own copies of these
// links.
engine::GameObject& BattleScenario::make_robot_template() {
    engine::GameObject& robot = make_template(scene_, *templates_, "player1", "player1", layer_player);
    auto& rb = robot.add_component<engine::Rigidbody2D>(engine::BodyType::dynamic);
    // Keeps collisions from spinning the robot and its mounts.
    rb.set_fixed_rotation(true);
    // Strong damping brings the robot to rest soon after a push.
    rb.set_linear_damping(10);
    robot.add_component<engine::CircleCollider2D>(options_.robot_radius);
    // Contacts with monsters and pick-ups come through a slightly larger trigger.
    robot.add_component<engine::CircleCollider2D>(options_.robot_radius * 1.2f).set_trigger(true);
    auto& p1 = robot.add_component<Player1>();
    auto& move = robot.add_component<Player1Movement>();
    move.rb = rb.handle_as<engine::Rigidbody2D>();
    p1._pMove = move.handle_as<Player1Movement>();
    for (int m = 0; m < 4; ++m) {
        engine::GameObject& mount = scene_.create_object("weapon_" + std::to_string(m), &robot);
        // Mount 2 is on the left and the others on the right, with mount 1 raised to 0.35. Mounts
        // 0 and 3 share the spot (0.22, -0.1).
        mount.transform().set_local_position({m == 2 ? -0.22f : 0.22f, m == 1 ? 0.35f : -0.1f, 0});
        // Each mount has a skin with the muzzle below it, so the muzzle follows its skin.
        engine::GameObject& skin = scene_.create_object("skin_0", &mount);
        scene_.create_object("muzzle", &skin).transform().set_local_position({0.5f, 0.03f, 0});
        p1.weapon_trs.push_back(mount.handle());
    }
    // Slightly below the centre, about where the robot's feet are.
    engine::GameObject& step = scene_.create_object("step_pos", &robot);
    step.transform().set_local_position({0, -0.45f, 0});
    p1.step_pos_tr = step.handle();
    engine::GameObject& medi = scene_.create_object("event_medi", &robot);
    for (const engine::Vec3 at : {engine::Vec3{1.6f, 0, 0}, {-1.6f, 0, 0}, {0, 1.6f, 0}, {0, -1.6f, 0}})
        scene_.create_object("point", &medi).transform().set_local_position(at);
    p1.event_medi_ptr = medi.handle();
    return robot;
}

// With a half size of 10, h is 12: the top wall is centred at (0, 12) and measures 26 by 1,
// reaching from -13 to 13. The side walls are as long, so the corners overlap and leave no gap.
void BattleScenario::make_walls() {
    const float h = options_.arena_half_size + 2;
    const engine::Vec2 sides[] = {{0, h}, {0, -h}, {h, 0}, {-h, 0}};
    for (const engine::Vec2 c : sides) {
        engine::GameObject& wall = scene_.create_object("wall", world_);
        wall.set_tag("wall2");
        wall.set_layer(layer_wall);
        wall.transform().set_position({c.x, c.y, 0});
        // A centre with x = 0 marks the top or bottom wall, which is wide; the other two are tall.
        const engine::Vec2 size = c.x == 0 ? engine::Vec2{2 * h + 2, 1} : engine::Vec2{1, 2 * h + 2};
        wall.add_component<engine::BoxCollider2D>(size);
        wall.add_component<Wall>();  // stops the monsters' missed shots
    }
}

// Expects a pool fresh from make_pool, whose child 0 is the template. Clones get these parts from
// it.
void BattleScenario::make_bullet_template(engine::GameObject& m_pool) {
    engine::GameObject& tpl = m_pool.child(0);
    tpl.add_component<engine::Rigidbody2D>(engine::BodyType::kinematic).set_query_only(true);
    tpl.add_component<engine::CircleCollider2D>(0.12f).set_trigger(true);
    tpl.add_component<Bullet>();
}

// Serves ordinary monsters and bosses alike, so without prefabs they share one radius. The circle
// is solid and not a trigger, which makes monsters push against each other and the walls.
engine::GameObject& BattleScenario::make_monster_template(const std::string& m_name) {
    engine::GameObject& m = make_template(scene_, *templates_, m_name, "enemy", layer_monster);
    auto& rb = m.add_component<engine::Rigidbody2D>(engine::BodyType::dynamic);
    rb.set_fixed_rotation(true);
    m.add_component<engine::CircleCollider2D>(options_.monster_radius);
    auto& monster = m.add_component<EnemyMonster>();
    // The monster moves through this handle, so it must point to the body made just above.
    monster.rb = rb.handle_as<engine::Rigidbody2D>();
    return m;
}

}  // namespace chipstorm
