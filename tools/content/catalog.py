"""Entities whose texts live in the language files: artifacts, field events and
their choices, chapters, epic chapters and dialog lines.

The numbers here are the game's; the English names are the reference wording the
language files start from. Positions are ids: never reorder, only append.
"""

# Option ids used by artifacts and events (the battle reads these as run-wide sums).
ALL_ATK, ALL_ATK_SPEED, ALL_CRT_ATK, ALL_CRT_RATE, ALL_HP_STOLEN = 10, 11, 13, 14, 15
HP, HP_HEAL_MEDIKIT, DEF, DISTANCE_DEF, DODGE, AILMENT_RESIST = 20, 21, 23, 24, 25, 26
MOVE_SPEED, DATACHIP_ADD, ATK_MAXHP, ADD_MEDIKIT = 30, 31, 50, 51
TURRET_ATK_SPEED, TURRET_RANGE, RUBY_ADD = 72, 76, 95
HEAL_NOW, RANDOM_CHIPSET_LEVELUP, RANDOM_ARTIFACT_COPY = 90, 91, 92
RANDOM_ARTIFACT_GET, MEDIKIT_MAKE = 93, 94

ONE_TIME_LIFE_ARTIFACT = 15

# (grade 0-3, category 0 attack / 1 defence / 2 support, [(option, amount), ...], name, description)
ARTIFACTS = [
    (0, 0, [(ALL_ATK, 4)], "Loose Bolt", "Rattles in the gun barrel. Somehow it helps."),
    (0, 0, [(ALL_ATK_SPEED, 5)], "Coffee Capacitor", "Fully caffeinated circuits pull the trigger faster."),
    (0, 0, [(ALL_CRT_RATE, 4)], "Cracked Monocle", "Sees weak spots. Also sees double."),
    (0, 0, [(ALL_CRT_ATK, 15)], "Knuckle Plate", "Critical hits land with an extra clang."),
    (0, 1, [(ALL_HP_STOLEN, 1)], "Leaky Siphon", "Sips a little energy from every hit."),
    (0, 1, [(HP, 8)], "Spare Cell", "A backup battery taped to the back."),
    (0, 1, [(HP_HEAL_MEDIKIT, 15)], "Band-Aid Roll", "Medikits patch a bit more."),
    (0, 1, [(DEF, 3)], "Tin Foil Coat", "Shiny, crinkly and surprisingly tough."),
    (0, 1, [(DISTANCE_DEF, 6)], "Pocket Umbrella", "Keeps the bullet rain off."),
    (0, 1, [(DODGE, 3)], "Banana Peel", "Monsters slip. Bullets slip. Everyone slips."),
    (0, 1, [(AILMENT_RESIST, 10)], "Rubber Boots", "Slime and ice slide right off."),
    (0, 2, [(MOVE_SPEED, 8)], "Squeaky Wheels", "Faster, and louder."),
    (0, 2, [(DATACHIP_ADD, 8)], "Coin Magnet", "Datachips just love it."),
    (0, 2, [(RUBY_ADD, 8)], "Four-Leaf Circuit", "Monsters drop rubies more often."),
    (0, 2, [(ADD_MEDIKIT, 15)], "Medikit Coupon", "Monsters drop medikits more often."),
    (3, 1, [], "Backup Soul Chip", "Once per run, a fatal hit reboots me at half health."),
    (1, 2, [(TURRET_ATK_SPEED, 10)], "Turret Wrench", "Turrets shoot faster."),
    (1, 2, [(TURRET_RANGE, 15)], "Long Antenna", "Turrets see farther."),
    (1, 0, [(ATK_MAXHP, 1)], "Battle Battery", "Turns part of my health into bullet power."),
    (1, 0, [(ALL_ATK, 8), (ALL_ATK_SPEED, 6)], "Twin Trigger", "Two fingers, one trigger."),
    (1, 0, [(ALL_CRT_RATE, 6), (ALL_CRT_ATK, 20)], "Sniper Scope", "Aim small, miss small."),
    (1, 0, [(ALL_HP_STOLEN, 2), (ALL_ATK, 5)], "Vampire Fang", "Bites back, and snacks a little."),
    (1, 1, [(HP, 12), (DEF, 4)], "Armored Tank Top", "Fashionable and bulletproof."),
    (1, 1, [(DEF, 5), (DISTANCE_DEF, 8)], "Bubble Wrap", "Pop-proof padding for the whole body."),
    (1, 1, [(DODGE, 5), (MOVE_SPEED, 8)], "Ninja Sock", "Light on the wheels."),
    (1, 1, [(HP_HEAL_MEDIKIT, 25), (ADD_MEDIKIT, 15)], "Pocket Nurse", "A tiny nurse who loves medikits."),
    (1, 2, [(DATACHIP_ADD, 12), (RUBY_ADD, 8)], "Golden Screw", "Worth its weight in datachips."),
    (2, 0, [(ALL_ATK, 20), (HP, -15)], "Glass Cannon", "Hits very hard. Breaks very easily."),
    (2, 1, [(DEF, 10), (MOVE_SPEED, -10)], "Turtle Shell", "Slow and steady wins the wave."),
    (2, 0, [(ALL_ATK_SPEED, 15), (DEF, -4)], "Berserk Chip", "Shoot first, worry about armor later."),
    (2, 2, [(DATACHIP_ADD, 25), (HP, -10)], "Cursed Coupon", "Great deals, small print."),
    (2, 0, [(ALL_CRT_ATK, 35), (ALL_CRT_RATE, 5)], "Hot Sauce Core", "Critical hits with extra spice."),
    (2, 1, [(DISTANCE_DEF, 15), (DODGE, 4)], "Mirror Plating", "Bullets see themselves and lose heart."),
    (2, 1, [(HP, 25), (HP_HEAL_MEDIKIT, 10)], "Giant Battery Pack", "Heavy, but it lasts all day."),
    (2, 0, [(ATK_MAXHP, 2), (HP, 10)], "Overcharged Fist", "More health, more punch."),
    (2, 1, [(AILMENT_RESIST, 25), (DEF, 3)], "Antivirus Disc", "Blocks slime, frost and pop-ups."),
    (2, 2, [(TURRET_ATK_SPEED, 15), (TURRET_RANGE, 15)], "Turret Manual", "Finally someone read it."),
    (3, 0, [(ALL_HP_STOLEN, 4), (ALL_ATK, 10)], "Blood Pump", "Every hit refuels me."),
    (3, 2, [(RUBY_ADD, 20), (ALL_CRT_RATE, 8)], "Lucky Star", "Shiny things happen around it."),
    (3, 1, [(HP, 30), (DEF, 8)], "Heart of Steel", "A bigger heart for a small robot."),
]

# Field events: (title, text, [choice, ...]); a choice is (label, result line, [(option, amount), ...]).
# Choices are numbered in order over all events. Events 4, 11, 14, 15 and 19 raise chipsets and
# event 2 copies an artifact: those are the ones the battle swaps out late in a run.
EVENTS = [
    ("Abandoned Repair Station", "A dusty repair arm twitches. It still works... probably.", [
        ("Use the repair arm", "Bzzt! Good as new.", [(HEAL_NOW, 0)]),
        ("Rip out its armor plates", "Extra plates bolted on.", [(DEF, 3)]),
    ]),
    ("Crashed Supply Crate", "A supply crate fell from the sky. Finders keepers!", [
        ("Grab the medikits", "Medikits spill all around me.", [(MEDIKIT_MAKE, 0)]),
        ("Grab the spare cells", "More battery, more me.", [(HP, 8)]),
    ]),
    ("Strange Photocopier", "It hums and blinks: INSERT ITEM TO COPY.", [
        ("Copy something I carry", "Whirr... a perfect copy!", [(RANDOM_ARTIFACT_COPY, 0)]),
        ("Kick it", "It jammed. I feel stronger, though.", [(ALL_ATK, 3)]),
    ]),
    ("Vending Machine", "Three buttons, no prices. What could go wrong?", [
        ("Press the red button", "Spicy battery juice!", [(ALL_ATK_SPEED, 6)]),
        ("Press the blue button", "Fizzy wheel oil!", [(MOVE_SPEED, 10)]),
        ("Shake it", "Rubies rattle somewhere inside my luck.", [(RUBY_ADD, 10)]),
    ]),
    ("Upgrade Terminal", "A terminal offers a free firmware patch.", [
        ("Install the patch", "Patch installed. A chipset levels up!", [(RANDOM_CHIPSET_LEVELUP, 1)]),
        ("Download the manual", "Reading helps aiming.", [(ALL_CRT_RATE, 5)]),
    ]),
    ("Mysterious Puddle", "A glowing puddle. It smells like lemons.", [
        ("Take a sip", "Refreshing! And slightly tingly.", [(HEAL_NOW, 0), (AILMENT_RESIST, 10)]),
        ("Polish my armor in it", "Shiny armor bends bullets away.", [(DISTANCE_DEF, 8)]),
    ]),
    ("Monster Nest", "Something is snoring inside.", [
        ("Poke it", "It bit me, but I learned its weak spot.", [(ALL_CRT_ATK, 20), (HP, -5)]),
        ("Sneak past", "Tiptoe, tiptoe. Nailed it.", [(DODGE, 3)]),
    ]),
    ("Lost Delivery Drone", "A delivery drone circles, lost and beeping sadly.", [
        ("Open the parcel", "Oh! Something useful.", [(RANDOM_ARTIFACT_GET, 0)]),
        ("Return it to sender", "A tip for good manners.", [(DATACHIP_ADD, 15)]),
    ]),
    ("Old Gym", "Rusty weights and a treadmill. Time to train.", [
        ("Lift weights", "Bigger servos, bigger shots.", [(ALL_ATK, 6)]),
        ("Do cardio", "Faster and fitter.", [(MOVE_SPEED, 8), (HP, 4)]),
    ]),
    ("Fortune Teller Bot", "A bot with a crystal ball offers a reading.", [
        ("Ask about treasure", "Rubies are in my future.", [(RUBY_ADD, 15)]),
        ("Ask about battle", "I see... weak spots.", [(ALL_CRT_RATE, 6)]),
    ]),
    ("Scrap Heap", "A mountain of junk. Some of it is good junk.", [
        ("Dig for plates", "Found a decent plate.", [(DEF, 4)]),
        ("Dig for coins", "Found a datachip stash.", [(DATACHIP_ADD, 10)]),
    ]),
    ("Overclock Lab", "A lab full of blinking cables. DANGER: HOT.", [
        ("Overclock a chipset", "Ouch, hot! But a chipset levels up.", [(RANDOM_CHIPSET_LEVELUP, 1), (HP, -5)]),
        ("Cool everything down", "Ahh, cool and repaired.", [(HEAL_NOW, 0)]),
    ]),
    ("Field Hospital", "An empty field hospital, lights still on.", [
        ("Full check-up", "All systems green.", [(HEAL_NOW, 0), (HP_HEAL_MEDIKIT, 10)]),
        ("Take the first-aid kits", "Medikits for later.", [(MEDIKIT_MAKE, 0), (ADD_MEDIKIT, 10)]),
    ]),
    ("Sticky Goo", "I rolled into sticky goo. Eww.", [
        ("Wipe it off", "Clean wheels resist the next mess.", [(AILMENT_RESIST, 15)]),
        ("Use it as glue", "Glued on a few extra bits.", [(DEF, 2), (ALL_HP_STOLEN, 1)]),
    ]),
    ("Chip Claw Machine", "A claw machine full of chipsets and toys.", [
        ("Aim for a chipset", "Got one! A chipset levels up.", [(RANDOM_CHIPSET_LEVELUP, 1)]),
        ("Aim for the toy", "A mystery prize!", [(RANDOM_ARTIFACT_GET, 0)]),
    ]),
    ("Twin Generators", "Two humming generators. One looks a bit unsafe.", [
        ("Plug into the unsafe one", "ZAP! Two chipsets level up. My hair stands up.",
         [(RANDOM_CHIPSET_LEVELUP, 1), (RANDOM_CHIPSET_LEVELUP, 1), (HP, -10)]),
        ("Plug into the safe one", "A steady charge. Faster shots.", [(ALL_ATK_SPEED, 8)]),
    ]),
    ("Tiny Turret Shop", "A turret shop run by a very small turret.", [
        ("Buy the wrench", "Turrets shoot faster.", [(TURRET_ATK_SPEED, 10)]),
        ("Buy the antenna", "Turrets see farther.", [(TURRET_RANGE, 15)]),
    ]),
    ("Laughing Mushroom", "A mushroom that giggles when you look at it.", [
        ("Eat it", "Healed! Everything is a bit wobbly.", [(HEAL_NOW, 0), (MOVE_SPEED, -5)]),
        ("Wear it as a hat", "Monsters are too confused to aim.", [(DODGE, 4)]),
        ("Throw it at monsters", "They laugh. I shoot.", [(ALL_CRT_ATK, 15)]),
    ]),
    ("Robot Graveyard", "Old robots rest here. Quiet and a little spooky.", [
        ("Pay respects", "I feel their strength in my circuits.", [(ATK_MAXHP, 1)]),
        ("Borrow some parts", "Sorry, friend. Thanks, friend.", [(RANDOM_ARTIFACT_GET, 0), (DEF, -2)]),
    ]),
    ("Core Reactor", "A glowing reactor core pulses with power.", [
        ("Absorb the energy", "Power surge! A chipset levels up.", [(RANDOM_CHIPSET_LEVELUP, 1), (ALL_ATK, 5)]),
        ("Shut it down safely", "Safety first, armor second.", [(HP, 10), (DEF, 2)]),
    ]),
]

# Normal chapters: (title, one-line theme). The last entry is the placeholder card.
CHAPTERS = [
    ("Crash Site", "I crashed into a quiet meadow. The monsters are not quiet."),
    ("Soggy Swamp", "Mud, frogs and slime that bites."),
    ("Rusty Junkyard", "Piles of scrap with angry things inside."),
    ("Neon Alley", "Bright signs, dark corners."),
    ("Frozen Harbor", "Ice on the docks, teeth in the water."),
    ("Mushroom Woods", "The trees glow. The mushrooms shoot."),
    ("Sand Factory", "A desert plant that makes only trouble."),
    ("Sewer Maze", "Smelly tunnels full of crawling things."),
    ("Cloud Station", "A weather station above the clouds."),
    ("Lava Quarry", "Hot rocks and hotter monsters."),
    ("Crystal Caves", "Pretty crystals, ugly cave dwellers."),
    ("Ghost Mall", "An empty mall that is not really empty."),
    ("Thunder Plains", "Lightning strikes twice here. And thrice."),
    ("Toxic Refinery", "Green pipes and greener monsters."),
    ("Hive Tower", "A tower the swarm built for itself."),
    ("Broken Railway", "Trains stopped, monsters did not."),
    ("Coral Depths", "A sunken city of coral and claws."),
    ("Clockwork Town", "Everything ticks. Some of it explodes."),
    ("Jungle Ruins", "Old stones, new beasts."),
    ("Glacier Base", "A frozen base of a forgotten army."),
    ("Spore Garden", "The swarm grows its soldiers here."),
    ("Magnet Canyon", "My bolts want to fly away."),
    ("Dark Carnival", "The rides still spin. Nobody is laughing."),
    ("Acid Lake", "Do not swim. Do not even look."),
    ("Iron Fortress", "The swarm's armored stronghold."),
    ("Meteor Crater", "Where the invasion first landed."),
    ("Nest Gate", "The gate to the queen's lair."),
    ("Brood Halls", "Endless halls, endless eggs."),
    ("Queen's Court", "Her royal guard does not take breaks."),
    ("Heart of the Swarm", "The last battle for the planet."),
    ("Coming Soon", "New lands are being built. Stay charged!"),
]

# Epic chapters: harder remixes; the last entry is the placeholder card.
EPIC_CHAPTERS = [
    ("Epic I: Meadow Madness", "The first fields, now full of bosses."),
    ("Epic II: Swamp Storm", "The swamp fights back, harder."),
    ("Epic III: Scrap Storm", "The junkyard wakes up angry."),
    ("Epic IV: Neon Nightmare", "The alley never sleeps."),
    ("Epic V: Deep Freeze", "Cold, colder, epic."),
    ("Epic VI: Fungal Fury", "Spores everywhere."),
    ("Epic VII: Magma Rush", "The quarry boils over."),
    ("Epic VIII: Crystal Chaos", "Shards and screams."),
    ("Epic IX: Swarm Eternal", "The swarm's finest, all at once."),
    ("Coming Soon", "Even more epic things are on the way."),
]

# Dialog lines of each playable chapter: (start lines, end lines), spoken by the robot.
CHAPTER_DIALOGS = [
    (["Ouch. Landing: 2 out of 10.", "Monsters? On MY crash site? Not today!"], ["Phew! Meadow cleared. Next stop: anywhere dry."]),
    (["Eww, squishy. My wheels hate this."], ["Swamp done. I need a car wash."]),
    (["So much junk. Some of it is growling."], ["Recycled them all!"]),
    (["Nice lights. Nasty neighbours."], ["The alley is quiet again. Too quiet? No, just right."]),
    (["Brr. My bolts are shivering."], ["Harbor thawed. Well, cleared."]),
    (["Glowing mushrooms. Don't eat them, me."], ["No more shooting mushrooms. I hope."]),
    (["Sand in my gears already. Great."], ["Factory closed for business."]),
    (["It smells like... no. I won't describe it."], ["Out of the sewers at last!"]),
    (["So high up. Don't look down, don't look down."], ["Cloud station clear. Nice view, actually."]),
    (["Hot, hot, hot! Keep moving!"], ["Cooling fans at maximum. Quarry done."]),
    (["Shiny! Focus. Monsters first, shiny later."], ["Crystals saved. I'll take a small one."]),
    (["Sale today: monsters, 100% off."], ["Mall closed. Thank you for shopping."]),
    (["My antenna is buzzing. Storm ahead."], ["Thunder tamed!"]),
    (["Toxic. Good thing I don't breathe."], ["Refinery clean. Ish."]),
    (["A whole tower of them. Gulp."], ["Tower toppled!"]),
    (["All aboard the monster express. Not!"], ["End of the line for them."]),
    (["I'm waterproof. Right? RIGHT?"], ["Back to the surface, victorious and damp."]),
    (["Tick, tock, boom. Let's be careful."], ["Town rewound to peace."]),
    (["Old ruins, new trouble."], ["The jungle is mine. Well, the monkeys', but safe."]),
    (["Cold base, warm welcome. With bullets."], ["Glacier base secured."]),
    (["They grow monsters here? Time to weed."], ["Garden weeded."]),
    (["My screws are trying to leave me."], ["Canyon cleared, screws still attached."]),
    (["Step right up. For the last time."], ["Carnival over. No refunds."]),
    (["Remember: the floor is acid."], ["Lake done. My wheels are fizzing."]),
    (["A fortress. I've got chipsets. Let's go."], ["Fortress down!"]),
    (["This is where it all began."], ["Crater cleared. The trail leads deeper."]),
    (["The gate to the queen. Knock knock."], ["Gate open. No turning back."]),
    (["So many eggs. Nobody make an omelette."], ["Halls cleared. Egg-cellent."]),
    (["Royal guards, royal pain."], ["Court adjourned."]),
    (["This is it. For every robot out there!"], ["I did it! The planet is safe. Time for a nap."]),
]


def choices():
    """All event choices in id order, with the event they belong to."""
    out = []
    for e, (_, _, chs) in enumerate(EVENTS):
        for ch in chs:
            out.append((e, ch))
    return out


def dialog_text_ids():
    """For each playable chapter c: (start dialog id, end dialog id, start text ids, end text ids).

    Dialog id 0 is the empty dialog; chapter c starts with dialog 2c+1 and ends with 2c+2.
    Text ids are handed out in chapter order.
    """
    out, t = [], 0
    for c, (start, end) in enumerate(CHAPTER_DIALOGS):
        s_ids = list(range(t, t + len(start)))
        t += len(start)
        e_ids = list(range(t, t + len(end)))
        t += len(end)
        out.append((2 * c + 1, 2 * c + 2, s_ids, e_ids))
    return out
