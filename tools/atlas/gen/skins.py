"""The 22 bird skins: names, palettes and accessories. gen.py writes this list to content/skins.json."""

import palette as P
from palette import Ramp

ROBIN = Ramp("#B9A496", "#8C7466", "#6C5649", "#342620")
NAVY = Ramp("#7E8FB8", "#3E4C78", "#2C3759", "#141A30")
OWL = Ramp("#E8BE8A", "#C88A4E", "#9C6536", "#4A2C12")
CHARCOAL = Ramp("#7A7F8C", "#4A4E5A", "#343741", "#16181E")
MAGENTA = Ramp("#FFB0E0", "#E63CA0", "#B5257C", "#5C0E3C")
ROYAL = Ramp("#C7B8FF", "#6E56D8", "#5038B0", "#231660")
SNOW = Ramp("#FFFFFF", "#EEF6FF", "#C9DCF0", "#4B6684")
SEAGULL = Ramp("#FFFFFF", "#F4F6FA", "#CDD4DE", "#4A5466")
DARADE = Ramp("#D8C9A8", "#A8936A", "#7E6B48", "#3A2F1A")

# Each entry: the id and names, the ramp per part, and the accessory styles the generator draws.
SKINS = [
    dict(name="chick", displayName="Chick", body=P.YELLOW, belly=P.YELLOW.light, beak=P.ORANGE, legs=P.ORANGE,
         crest="tuft", beakStyle="cone", tail="fan"),
    dict(name="robin", displayName="Robin", body=ROBIN, belly=P.ORANGE.base, beak=P.DARK, legs=P.BROWN,
         crest="small", beakStyle="cone", tail="fan", marks=["breast"]),
    dict(name="bluejay", displayName="Blue Jay", body=P.BLUE, belly="#FFFFFF", beak=P.DARK, legs=P.SLATE,
         crest="jay", beakStyle="cone", tail="long", marks=["collar"], wingMarks=["bars"]),
    dict(name="parrot", displayName="Parrot", body=P.GREEN, head=P.RED, belly=P.YELLOW.base, beak=P.STONE,
         legs=P.SLATE, wing=P.BLUE, tail="long", tailRamp=P.RED, crest="small", beakStyle="hook"),
    dict(name="flamingo", displayName="Flamingo", body=P.PINK, belly=P.PINK.light, beak=P.PINK, legs=P.PINK,
         crest="small", beakStyle="bent", tail="fan"),
    dict(name="penguin", displayName="Penguin", body=NAVY, belly="#FFFFFF", beak=P.ORANGE, legs=P.ORANGE,
         crest="none", beakStyle="cone", tail="stub", marks=["face"]),
    dict(name="owl", displayName="Owl", body=OWL, belly=P.SAND.base, beak=P.YELLOW, legs=P.SAND,
         crest="ears", beakStyle="hook", tail="fan", marks=["disc"], bellyMarks=["chevrons"]),
    dict(name="crow", displayName="Crow", body=P.DARK, belly=P.DARK.light, beak=P.SLATE, legs=P.SLATE,
         crest="scruff", beakStyle="cone", tail="long"),
    dict(name="peacock", displayName="Peacock", body=P.BLUE, head=P.BLUE, belly=P.TEAL.base, beak=P.SAND,
         legs=P.STONE, wing=P.TEAL, crest="peacock", beakStyle="cone", tail="peacock"),
    dict(name="duck", displayName="Duck", body=P.WHITE, belly="#FFFFFF", beak=P.ORANGE, legs=P.ORANGE,
         crest="curl", beakStyle="flat", tail="curl"),
    dict(name="toucan", displayName="Toucan", body=CHARCOAL, belly="#FFF4D0", beak=P.ORANGE, legs=P.BLUE,
         crest="none", beakStyle="big", tail="fan", marks=["throat"]),
    dict(name="cardinal", displayName="Cardinal", body=P.RED, belly=P.RED.light, beak=P.ORANGE, legs=P.BROWN,
         crest="cardinal", beakStyle="cone", tail="long", marks=["mask"]),
    dict(name="rooster", displayName="Rooster", body=P.ORANGE, head=P.ORANGE, belly=P.YELLOW.base, beak=P.YELLOW,
         legs=P.YELLOW, tailRamp=P.LEAF, crest="comb", beakStyle="cone", tail="rooster", marks=["wattle"]),
    dict(name="snowy", displayName="Snowy", body=SNOW, belly="#FFFFFF", beak=P.ORANGE, legs=P.ORANGE,
         crest="beanie", beakStyle="cone", tail="fan", bodyMarks=["scarf"]),
    dict(name="punk", displayName="Punk", body=MAGENTA, belly=MAGENTA.light, beak=P.SLATE, legs=P.SLATE,
         crest="mohawk", crestRamp=P.GREEN, beakStyle="cone", tail="fan", bodyMarks=["studs"]),
    dict(name="pirate", displayName="Pirate", body=P.LEAF, belly=P.GREEN.light, beak=P.YELLOW, legs=P.BROWN,
         crest="tricorn", beakStyle="hook", tail="long", marks=["patch"]),
    dict(name="ninja", displayName="Ninja", body=CHARCOAL, belly=CHARCOAL.light, beak=P.YELLOW, legs=P.SLATE,
         crest="band", crestRamp=P.RED, beakStyle="cone", tail="fan", marks=["band"]),
    dict(name="king", displayName="King", body=ROYAL, belly=ROYAL.light, beak=P.GOLD, legs=P.GOLD,
         crest="crown", crestRamp=P.GOLD, beakStyle="cone", tail="fan", bodyMarks=["ermine"]),
    dict(name="army_chick", displayName="Army Chick", body=P.YELLOW, belly=P.YELLOW.light, beak=P.ORANGE,
         legs=P.ORANGE, crest="helmet", crestRamp=P.ARMY, beakStyle="cone", tail="fan", bodyMarks=["camo"],
         weapon="rifle"),
    dict(name="army_chicken", displayName="Army Chicken", body=P.WHITE, belly="#FFFFFF", beak=P.YELLOW,
         legs=P.YELLOW, crest="helmet", crestRamp=P.ARMY, beakStyle="cone", tail="fan", marks=["wattle"],
         bodyMarks=["camo"], weapon="knife"),
    dict(name="army_darade", displayName="Army Darade", body=DARADE, belly=DARADE.light, beak=P.SLATE,
         legs=P.BROWN, crest="beret", crestRamp=P.ARMY, beakStyle="hook", tail="long", marks=["paint"],
         bodyMarks=["camo"], weapon="shotgun"),
    dict(name="army_seagull", displayName="Army Seagull", body=SEAGULL, belly="#FFFFFF", wing=P.STONE,
         beak=P.YELLOW, legs=P.ORANGE, crest="helmet", crestRamp=P.ARMY, beakStyle="gull", tail="fan",
         bodyMarks=["camo"], weapon="pistol"),
]

for index, skin in enumerate(SKINS):
    skin["id"] = index
