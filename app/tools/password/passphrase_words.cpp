#include "app/tools/password/passphrase_words.h"

namespace nimbril::PassphraseWords {

// 81 words of three letters, 426 of four and 756 of five, checked for words that could offend.
// Strength figures depend only on how many there are.
const std::string_view source = R"WORDS(acid acorn acre acts afar again agile aglow ahead airy akin alarm album ale algae alien align alive
alley alloy alms alone along alpha alter alto amber amend amid amuse angel angle ankle apart ape
apply apron aqua area arena arise ark armor army arose arrow ash aside atlas attic audit aunt auto
awake award away awe awoke axle
back bacon badge bake baker ball banjo bank barge base basic basil bass bat batch beach beak bean
beard beat bee been beet began being belly belt bench bent bike bingo birch bird bison bit black
blame blank blast bleak bless blimp blink blip block bloom blot blue bluff blunt blush boast boat
boil bolt bonus book boot booth born both bower box brace brain bran brand brass bread break brick
brief brim brine brink broad broil broom brown brush buck budge build bulge bulk bun bunk bunny burn
burst busy butte
cable cache cafe calf calm camel camp can canal candy canon card cargo carry cart cash cast cat
catch cater cedar chair chalk chant charm chart cheap check cheer chef chest chick child chill chime
chin chirp chop chord chore chunk cider city civic claim clamp clap clasp clay clean clear click
climb cling clock clog clone cloth clove clown clue coast cocoa code coin colon colt comet cone cool
copy coral core cost cot couch could count cove cover craft crane crawl creek crepe crew crisp crop
crowd crown crust cubic cuff cup curb curly curve cute cycle
daily daisy damp dance dart data dawn day dealt decay deck decor deep delta delve demo dense derby
desk diary diet dig dine diner disco ditch dive diver dodge doe doing dome donor donut dose dowel
down drag drain drama drape dream dress drew drift drink drive drove drum dry dryer duck duel dust
dwell
each eagle early ease easel easy eat ebony edict edit elbow elect elite elk embed ember emit empty
endow enjoy entry epic equip era erase essay evade event ever exact exalt exert exist extra eye
face facet fade fairy faith fall fancy fang fast favor fear feast fed feel felt ferry fest fetch
fiber fiery fifth fig fill final find firm first fist fit fizzy flag flake flank flash flat fled
fleet flick flint flip flock flood flora flow flown fluid flume flute focal fog foggy foil folio
fond food foot form forte forty forum foul fowl frame fresh fried frisk frog front frost frown froze
fudge full fun fund funny fuss fuzzy
gait game gamma gas gave gavel gear gecko genie ghost giant gift girl gizmo glad glade glare glaze
gleam glen glint gloom glory glove goal going gold gone goose gown grace grade grand grape graph
grass gravy gray graze greed greet grid grill grip groan groom grow growl guard guava guest guild
guise gum gust gusty
hair hairy hall halt halve happy hardy harp haste haunt haven haze head hear heard heavy hedge heel
hello helm hen herb hero heron hill hilly hippo hitch hive hoist hole homer honey hood hook hope
horse hose hot hound house hug huge human humor hunt hurry hymn
icing icy ideal idle igloo imply inbox info inner intro ion iron irony itchy item
jar jeep jelly jewel jig join joint joker jolt joust joy juice juicy jumpy jury
kebab keep kept key khaki kiln king kiwi knack kneel knelt knew knock knot known
label lack laden ladle laid lamb land lap large last latch later lava layer lazy leaf leap learn
lease least leave leg legal lend lent level lever life lilac lily lime limit line linen lingo lion
live llama loaf lobby lock lodge lofty long loom loose lord lose lot loud lower loyal luck lucky
lump lunch lure lyric
madam mail major make maker mall manor many maple mark marsh mask mat mate maybe mayor meal meat
media melt mend mercy merge merry messy meter might mild milk milky mind minor mint minus mirth moat
mocha modem molar mold molt month moody moon moral moss moth motto mound mouse movie much mud muddy
music must
nail naive nanny naval navel navy neat nest net never newly next niece nine ninja noise nomad none
norm notch note nudge nurse nut
oasis oat oath ocean offer old olive omega omen once onset onto ooze optic orbit ore organ otter
ought outdo outer oval over oxide
pack pad paddy page pager pain pale panda pane panic pansy parka part pasta paste path patio pause
paw peach peak peat pecan pedal peer pen perch perk petal phase photo pick picky piece pig pile
pinch piney pint pizza plaid plain plan plank plate plaza plea pleat plow plump plus plush pod poet
point polar poll pond poor porch pork pose pouch pound pram prank prey price pride print prism prize
promo prone prose prove prune pry puck pulp punch puppy pure purse
quail quart quay queen quest queue quiet quilt quirk quote
race radio raft rag rail rainy rake rally rang range rapid rare rat razor reach ready real rear
rebel recap red reef relax relic remix rent repay rerun resin rhyme rice ride rider right rim ring
rinse ripen rise risky river road roar roast robot rock rodeo rogue roll room roost rope rosy rotor
round rowdy royal rub rumba rung rust rusty rye
sable saga sail salad sale salsa salty same sane sauce sauna save say scale scar scarf scene scone
scope score scrap seam sedan seed seen seize sell sent serve setup sew shade shake shale share sharp
shave sheep shelf shell shine shiny ship shock short shot shout showy shrug shut siege sift sigma
silk silly silo since sink sit sixth sixty size skier skin skirt skull sky slab sleek sleet slice
slid slip slope small smart smile smirk snack snake snap sneak snowy soak soar sofa solar sold solid
solo son sonar song soul sound sour south spa spade spare spawn spear speed spend spice spicy spill
spin spire spoke sport spray sprig spur squad squid staff stain stair stale stall stamp stark start
stave stay steam steel steer step stiff still stir stock stole stomp stony stood store storm story
stove stow straw stray stuck stuff stump stunt style sugar sun sung sunny super sure sushi swan
swarm sway sweep swell swift swing sword swore swung
table tacit tact take talk talon tan tangy tank taper tardy task tasty tea teach teal tear tease
teddy tell tempo tense tent tenth test than them theme they thick thief think this thorn those threw
throw thyme tick tidal tier tiger till timer tin tiny title toast tofu token told tomb ton tool
tooth topaz torch total tote touch towel tower town toy track trail train tramp tray treat trek
trend tribe trick trip troop truce truck true trunk truth tube tuft tug tulip tunic turf tusk tutor
twang tweed twice twin twirl
udder ultra under unfit unify unite untie until upon upset urban use user usher utter
vague vale valid value valve vary vault veil venom vent venue verse very vet veto video view vigor
viola viper visa visor vital vivid voice vole vote vouch vowel
wager wagon wail wake wall waltz ward warn wash water wave waver wax weak weave wed week weigh weird
went west wheat where which whim whisk white whose wick widow width wife will win wind windy wing
wipe wish with witty woken wolf won wool work world worn worth would woven wrath wren wrist wrong
wrote
yam yarn yearn yell yew yield yolk young yummy yurt
zebra zest zesty zippy zone zoom)WORDS";

const std::vector<std::string_view>& all() {
    static const std::vector<std::string_view> words = [] {
        std::vector<std::string_view> out;
        std::size_t start = 0;
        for (std::size_t at = 0; at <= source.size(); ++at) {
            if (at < source.size() && source[at] != ' ' && source[at] != '\n') continue;
            if (at > start) out.push_back(source.substr(start, at - start));
            start = at + 1;
        }
        return out;
    }();
    return words;
}

}  // namespace nimbril::PassphraseWords
