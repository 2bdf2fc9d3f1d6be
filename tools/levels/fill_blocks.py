#!/usr/bin/env python3
"""Fills every block of content/levels up to twenty levels.

A block opens with the levels written by hand for its fruit. The rest of the block is made here
from them: harder takes on the block's own last levels (a faster turn, then the saucer, freeze
or fire seed, an insect, fog in the later blocks), every other one a return of an earlier fruit
with the same treatment. Entries this script wrote carry "made": true and are rewritten on each
run, keeping their star times and the slowing tune_curve.py gave them ("tuned"); hand-written ones are never touched. Star times are set afterwards from the bot's runs:
  build/tools/levels/gribblet-levels sweep --binary build/app/gribblet --calibrate
"""
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content', 'levels')
PER_BLOCK = 20
SPECIALS = ['GCST_UFO', 'GCST_Freeze', 'GCST_Fire']


def one_line(value):
    if isinstance(value, dict):
        return '{' + ', '.join(json.dumps(k) + ': ' + one_line(v) for k, v in value.items()) + '}'
    return json.dumps(value, separators=(',', ':'))  # compact inside, as the level tool writes


def harder(entry, step, block, returning):
    made = dict(entry)
    made.pop('comment', None)
    faster = 1 + 0.03 * (step + 1)
    for field in ('speed', 'henSpeed'):
        if isinstance(made.get(field), (int, float)):
            made[field] = round(made[field] * faster, 2)
    notes = ['back again' if returning else 'harder']
    if made.get('gameplayChangingSeedType', 'GCST_None') == 'GCST_None' and step % 3 != 1:
        made['gameplayChangingSeedType'] = SPECIALS[(step + block) % 3]
        notes.append(made['gameplayChangingSeedType'][5:].lower())
    if step % 4 == 2 and not made.get('insectPresent'):
        made['insectPresent'] = True
        notes.append('an insect')
    if block >= 4 and step % 3 == 0:
        made['hasFog'] = True
        notes.append('fog')
    made['tutorialType'] = 'TT_None'
    made['comment'] = ', '.join(notes)
    made['made'] = True
    return made


def main():
    table = json.load(open(os.path.join(ROOT, 'levels.json')))
    blocks, before = [], []
    for name in table['blocks']:
        doc = json.load(open(os.path.join(ROOT, name)))
        blocks.append([e for e in doc['levels'] if not e.get('made')])
        before.append(doc['levels'])
    for b, own in enumerate(blocks):
        if not own:
            print(f'block {b}: no levels of its own to start from', file=sys.stderr)
            continue
        out = list(own)
        step = 0
        while len(out) < PER_BLOCK:
            returning = b > 0 and step % 2 == 1
            if returning:
                earlier = blocks[(b - 1 - step // 2) % b]
                source = earlier[-1 - (step // 2) % min(4, len(earlier))] if earlier else own[-1]
            else:
                source = own[-1 - (step // 2) % min(4, len(own))]
            made = harder(source, step, b, returning)
            old = before[b][len(out)] if len(out) < len(before[b]) else {}
            if old.get('made'):  # the star times the bot set stand until it sets them again
                for field in ('timeFor3Stars', 'timeFor2Stars'):
                    if field in old:
                        made[field] = old[field]
            if old.get('made') and 'tuned' in old:
                for field in ('speed', 'henSpeed'):
                    if isinstance(made.get(field), (int, float)):
                        made[field] = round(made[field] * old['tuned'], 2)
                made['tuned'] = old['tuned']
            out.append(made)
            step += 1
        path = os.path.join(ROOT, table['blocks'][b])
        with open(path, 'w') as f:
            f.write('{\n  "levels": [\n' + ',\n'.join('    ' + one_line(e) for e in out[:PER_BLOCK]) + '\n  ]\n}\n')
        print(f'block {b}: {len(own)} written by hand, {max(0, PER_BLOCK - len(own))} made')


if __name__ == '__main__':
    main()
